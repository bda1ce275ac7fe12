// Where the suite looks for its text files (MENU.DAT): the folders in order,
// or one file the adult named on the command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "record/environment.h"

namespace suite {

struct TextFileSearch {
  std::vector<std::string> folders{"."};
  // A name the command line pointed at a file of its own: only that file is read for it.
  std::vector<std::pair<std::string, std::string>> chosenFiles;
  // Where the suite's own copies are installed, for a message about a missing
  // one; empty when the suite runs from where it was built.
  std::string shippedFolder;
};

// The chosen file for the name, or else the first folder that holds the name
// (its letters in any case). A folder that does not exist or cannot be
// opened (no permission, a name too long, a loop of links) cannot hold it:
// the search goes past it and it is not among the folders looked in.
FoundTextFile findTextFile(const TextFileSearch& search, const std::string& name);

// The current folder first (as an absolute path), then the user's own
// `$XDG_DATA_HOME/arithmetic-suite` (or ~/.local/share/...), so that a parent's
// copy wins over the installed one, then the suite's data folder of the prefix
// the executable runs from, then `arithmetic-suite` in each of $XDG_DATA_DIRS.
// A folder is listed once; relative XDG paths are ignored, as the XDG rules ask.
std::vector<std::string> standardFolders(const std::string& executableFolder, const std::string& dataFromBin,
                                         const Environment& environment);

// The suite's data folder of the prefix the executable runs from:
// `dataFromBin` leads from the executable's folder there, as installed.
std::string installedDataFolder(const std::string& executableFolder, const std::string& dataFromBin);

// The folder of the running executable; empty when the system does not say.
std::string executableFolder();

}  // namespace suite
