// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/read_menu_file.h"

#include <optional>
#include <vector>

#include "console/file_text.h"

namespace suite {

// The suite's own copy is read last, so when it is missing too the message
// says how to bring it back rather than pointing at it.
std::string menuFileMissing(const FoundTextFile& found) {
  const std::string name(menuFileName);
  if (!found.chosenFile.empty()) return "The menu file " + found.chosenFile + " is missing.";
  const std::vector<std::string>& folders = found.foldersLookedIn;
  if (folders.empty()) return "The menu file " + name + " is missing: no folder it is looked for in can be opened.";
  const bool one = folders.size() == 1;
  std::string list;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) list += i + 1 == folders.size() ? " and " : ", ";
    list += folders[i];
  }
  const std::string missing = one ? "The menu file " + name + " in the folder " + list + " is missing. "
                                  : "The menu file " + name + " is missing in the folders " + list + ". ";
  if (!found.shippedFolder.empty())
    return missing + "Install the suite again, which brings back its own copy, or put a " + name + " of your own in " +
           (one ? "that folder" : "one of them") + ", and start again.";
  return missing + "Put the suite's " + name + (one ? " there" : " in one of them") + " and start again.";
}

MenuFile readMenuFile(Console& console) {
  const FoundTextFile found = console.platform().readTextFile(menuFileName);
  const TextFileRead& file = found.read;
  const std::string where =
      found.chosenFile.empty() ? std::string(menuFileName) + " in the folder " + found.folder : found.chosenFile;
  switch (file.outcome) {
    case TextFileRead::Outcome::read: break;
    case TextFileRead::Outcome::missing: console.stopWithError(menuFileMissing(found));
    case TextFileRead::Outcome::notPlainFile:
      console.stopWithError("The menu file " + where + " is not a plain file: it is " + file.detail + ".");
    case TextFileRead::Outcome::tooLarge:
      console.stopWithError("The menu file " + where + " is larger than " + std::to_string(largestTextFile) +
                            " bytes, far too large for a menu file.");
    case TextFileRead::Outcome::unreadable:
      console.stopWithError("The menu file " + where + " cannot be read: " + file.detail + ".");
  }
  Outcome<MenuFile> menu = parseMenuFile(pcTextOfFile(file.text));
  if (!menu) console.stopWithError("The menu file " + where + " " + menu.problem() + ".");
  return std::move(menu).value();
}

}  // namespace suite
