// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite looks for its text files (MENU.DAT): the folders in order,
// or one file the adult named on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "record/environment.h"

namespace suite {

struct TextFileSearch {
  std::vector<std::string> folders{"."};
  // A name the command line pointed at a file of its own: only that file is read for it.
  std::vector<std::pair<std::string, std::string>> chosenFiles;
  // Where the suite's own copies are installed, looked in after every folder;
  // empty when the suite runs from where it was built.
  std::string shippedFolder;
  // Sub-folders that hold a copy for the child's language, the most wanted
  // first ("de" for de/MENU.DAT): in every folder each is looked in before the
  // folder itself. None for English, whose copy is the folder's own.
  std::vector<std::string> languageFolders{};
};

// The language folders for a language: "de" for German; "pt_BR", then "pt",
// for a language of one country; none for English.
std::vector<std::string> languageFoldersOf(std::string_view language);

// The chosen file for the name, or else the first folder that holds the name
// (its letters in any case), the shipped folder last. A folder that does not
// exist or cannot be opened (no permission, a name too long, a loop of links)
// cannot hold it: the search goes past it and it is not among the folders
// looked in.
FoundTextFile findTextFile(const TextFileSearch& search, const std::string& name);

// The administrator's folder: no package installs anything there, so an
// upgrade never undoes what a school put in it.
inline constexpr const char* administratorFolder = "/etc/arithmetic-suite";

// The one order the suite looks for its files in, each folder once:
//  1. the current folder (as an absolute path);
//  2. the user's own `$XDG_DATA_HOME/arithmetic-suite` (a relative or empty
//     value means the default, ~/.local/share/arithmetic-suite);
//  3. the administrator's /etc/arithmetic-suite;
//  4. `arithmetic-suite` of each `$XDG_DATA_DIRS` entry in its order (unset or
//     empty: /usr/local/share:/usr/share; relative entries are ignored, as the
//     XDG rules ask);
//  5. the suite's shipped copies, `shippedFromBin` from the executable's
//     folder (none when that folder is unknown);
// in each, the running language's folders first.
// The adult's --menu FILE, when given, is added to it by the caller.
TextFileSearch standardSearch(const std::string& executableFolder, const std::string& shippedFromBin,
                              const Environment& environment);

// The folder of the running executable; empty when the system does not say.
std::string executableFolder();

}  // namespace suite
