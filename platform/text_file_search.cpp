#include "platform/text_file_search.h"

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
  for (const std::string& folder : search.folders) {
    found.foldersLookedIn.push_back(folder);
    found.read = readTextFileIn(folder, name);
    if (found.read.outcome != TextFileRead::Outcome::missing) {
      found.folder = folder;
      return found;
    }
  }
  return found;
}

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
  };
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
  if (!executableFolder.empty()) add(fs::path(executableFolder) / dataFromBin);

  auto xdg = [&](const char* variable) -> std::optional<std::string> {
    std::optional<std::string> value = environment(variable);
    if (value && value->empty()) value.reset();  // set but empty counts as unset
    return value;
  };
  std::vector<std::string> dataFolders;
  if (const auto home = xdg("XDG_DATA_HOME")) {
    dataFolders.push_back(*home);
  } else if (const auto userHome = environment("HOME"); userHome && !userHome->empty()) {
    dataFolders.push_back(*userHome + "/.local/share");
  }
  for (const std::string& folder : split(xdg("XDG_DATA_DIRS").value_or("/usr/local/share/:/usr/share/")))
    dataFolders.push_back(folder);
  for (const std::string& folder : dataFolders)
    if (fs::path(folder).is_absolute()) add(fs::path(folder) / "arithmetic-suite");
  return folders;
}

std::string executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

}  // namespace suite
