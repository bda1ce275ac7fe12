// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/read_menu_file.h"

#include <optional>
#include <vector>

#include "base/catalogue.h"
#include "console/file_text.h"

namespace suite {

// The suite's own copy is read last, so when it is missing too the message
// says how to bring it back rather than pointing at it.
std::string menuFileMissing(const FoundTextFile& found) {
  const std::string_view name = menuFileName;
  if (!found.chosenFile.empty()) return filled(trUtf8("The menu file {1} is missing."), {found.chosenFile});
  const std::vector<std::string>& folders = found.foldersLookedIn;
  if (folders.empty())
    return filled(trUtf8("The menu file {1} is missing: no folder it is looked for in can be opened."), {name});
  const bool one = folders.size() == 1;
  const std::string list = listedText(folders);
  // TRANSLATORS: the first sentence of a message; the next follows it after the blank.
  const std::string missing = one ? filled(trUtf8("The menu file {1} in the folder {2} is missing. "), {name, list})
                                  : filled(trUtf8("The menu file {1} is missing in the folders {2}. "), {name, list});
  if (!found.shippedFolder.empty())
    return missing +
           filled(one ? trUtf8("Install the suite again, which brings back its own copy, or put a {1} of your own in "
                               "that folder, and start again.")
                      : trUtf8("Install the suite again, which brings back its own copy, or put a {1} of your own in "
                               "one of them, and start again."),
                  {name});
  return missing + filled(one ? trUtf8("Put the suite's {1} there and start again.")
                              : trUtf8("Put the suite's {1} in one of them and start again."),
                          {name});
}

MenuFile readMenuFile(Console& console) {
  const FoundTextFile found = console.platform().readTextFile(menuFileName);
  const TextFileRead& file = found.read;
  // TRANSLATORS: {1} is the menu file's name, MENU.DAT, and {2} the folder it is in.
  const std::string where = found.chosenFile.empty()
                                ? filled(trUtf8("{1} in the folder {2}"), {menuFileName, found.folder})
                                : found.chosenFile;
  switch (file.outcome) {
    case TextFileRead::Outcome::read: break;
    case TextFileRead::Outcome::missing: console.stopWithError(menuFileMissing(found));
    case TextFileRead::Outcome::notPlainFile:
      // TRANSLATORS: {2} is what the file is instead, as "a folder".
      console.stopWithError(filled(trUtf8("The menu file {1} is not a plain file: it is {2}."), {where, file.detail}));
    case TextFileRead::Outcome::tooLarge:
      console.stopWithError(filled(trUtf8("The menu file {1} is larger than {2} bytes, far too large for a menu file."),
                                   {where, std::to_string(largestTextFile)}));
    case TextFileRead::Outcome::unreadable:
      // TRANSLATORS: {2} is the system's reason.
      console.stopWithError(filled(trUtf8("The menu file {1} cannot be read: {2}."), {where, file.detail}));
  }
  Outcome<MenuFile> menu = parseMenuFile(pcTextOfFile(file.text));
  // TRANSLATORS: {2} is what is wrong with the file, as "has no title on its first line".
  if (!menu) console.stopWithError(filled(trUtf8("The menu file {1} {2}."), {where, menu.problem()}));
  return std::move(menu).value();
}

}  // namespace suite
