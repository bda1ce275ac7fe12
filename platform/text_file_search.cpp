#include "platform/text_file_search.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/text_file.h"

namespace suite {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = list.find(':', start);
    parts.push_back(list.substr(start, colon - start));
    if (colon == std::string::npos) return parts;
    start = colon + 1;
  }
}

// Whether the folder can be opened and listed; one that cannot, for whatever
// reason, is no place the file can be read from.
bool canOpenFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

// A folder that holds the name but cannot give it (a folder of that name, an
// unreadable file) ends the search: the adult hears of that file rather than
// of one further on.
FoundTextFile findTextFile(const TextFileSearch& search, const std::string& name) {
  FoundTextFile found;
  for (const auto& [chosenName, file] : search.chosenFiles)
    if (chosenName == name) {
      found.chosenFile = file;
      found.read = readTextFileAt(file);
      return found;
    }
  found.shippedFolder = search.shippedFolder;
  for (const std::string& folder : search.folders) {
    if (!canOpenFolder(folder)) continue;
    found.foldersLookedIn.push_back(folder);
    found.read = readTextFileIn(folder, name);
    if (found.read.outcome != TextFileRead::Outcome::missing) {
      found.folder = folder;
      return found;
    }
  }
  return found;
}

std::vector<std::string> standardFolders(const std::string& executableFolder, const std::string& dataFromBin,
                                         const Environment& environment) {
  // The current folder as a path: a parent reading a message needs no idea of
  // where the program was started.
  std::error_code error;
  std::vector<std::string> folders{fs::current_path(error).string()};
  if (error) folders = {"."};
  auto add = [&](const fs::path& folder) {
    const std::string text = folder.lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), text) == folders.end()) folders.push_back(text);
  };
  auto xdg = [&](const char* variable) -> std::optional<std::string> {
    std::optional<std::string> value = environment(variable);
    if (value && value->empty()) value.reset();  // set but empty counts as unset
    return value;
  };
  auto addData = [&](const std::string& folder) {
    if (fs::path(folder).is_absolute()) add(fs::path(folder) / "arithmetic-suite");
  };
  if (const auto home = xdg("XDG_DATA_HOME")) {
    addData(*home);
  } else if (const auto userHome = environment("HOME"); userHome && !userHome->empty()) {
    addData(*userHome + "/.local/share");
  }
  if (!executableFolder.empty()) add(installedDataFolder(executableFolder, dataFromBin));
  for (const std::string& folder : split(xdg("XDG_DATA_DIRS").value_or("/usr/local/share/:/usr/share/")))
    addData(folder);
  return folders;
}

std::string installedDataFolder(const std::string& executableFolder, const std::string& dataFromBin) {
  return (fs::path(executableFolder) / dataFromBin).lexically_normal().string();
}

std::string executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

}  // namespace suite
