// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file_search.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/catalogue.h"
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
  std::vector<std::string> places;
  auto addPlaces = [&](const std::string& folder) {
    for (const std::string& language : search.languageFolders) places.push_back((fs::path(folder) / language).string());
    places.push_back(folder);
  };
  for (const std::string& folder : search.folders) addPlaces(folder);
  if (!search.shippedFolder.empty()) addPlaces(search.shippedFolder);
  for (const std::string& place : places) {
    const bool seen =
        std::find(found.foldersLookedIn.begin(), found.foldersLookedIn.end(), place) != found.foldersLookedIn.end();
    if (seen || !canOpenFolder(place)) continue;
    found.foldersLookedIn.push_back(place);
    if (place == search.shippedFolder) found.shippedFolder = place;
    found.read = readTextFileIn(place, name);
    if (found.read.outcome != TextFileRead::Outcome::missing) {
      found.folder = place;
      return found;
    }
  }
  return found;
}

std::vector<std::string> languageFoldersOf(std::string_view language) {
  if (language.empty() || language == englishCode) return {};
  std::vector<std::string> folders{std::string(language)};
  if (const std::size_t country = language.find('_'); country != std::string_view::npos)
    folders.emplace_back(language.substr(0, country));
  return folders;
}

TextFileSearch standardSearch(const std::string& executableFolder, const std::string& shippedFromBin,
                              const Environment& environment) {
  TextFileSearch search;
  // The current folder as a path: a parent reading a message needs no idea of
  // where the program was started.
  std::error_code error;
  search.folders = {fs::current_path(error).string()};
  if (error) search.folders = {"."};
  auto add = [&](const fs::path& folder) {
    const std::string text = folder.lexically_normal().string();
    if (std::find(search.folders.begin(), search.folders.end(), text) == search.folders.end())
      search.folders.push_back(text);
  };
  auto absolute = [&](const char* variable) -> std::optional<std::string> {
    std::optional<std::string> value = environment(variable);
    if (value && !fs::path(*value).is_absolute()) value.reset();
    return value;
  };
  if (const auto home = absolute("XDG_DATA_HOME"))
    add(fs::path(*home) / "arithmetic-suite");
  else if (const auto userHome = absolute("HOME"))
    add(fs::path(*userHome) / ".local/share/arithmetic-suite");
  add(administratorFolder);
  std::string dataDirs = environment("XDG_DATA_DIRS").value_or("");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  for (const std::string& folder : split(dataDirs))
    if (fs::path(folder).is_absolute()) add(fs::path(folder) / "arithmetic-suite");
  if (!executableFolder.empty())
    search.shippedFolder = (fs::path(executableFolder) / shippedFromBin).lexically_normal().string();
  search.languageFolders = languageFoldersOf(runningLanguage());
  return search;
}

std::string executableFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

}  // namespace suite
