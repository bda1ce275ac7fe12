// SPDX-License-Identifier: GPL-3.0-or-later
// Where the hub keeps its SQLite store when no --database names one.
#pragma once

#include <optional>
#include <string>

#include "base/outcome.h"
#include "record/environment.h"

namespace suite::hub {

inline constexpr const char* hubFolderName = "arithmetic-suite-hub";
inline constexpr const char* sqliteFileName = "hub.sqlite3";

// --state DIR, else $STATE_DIRECTORY (the service's, from systemd), else
// $XDG_STATE_HOME/arithmetic-suite-hub, else ~/.local/state/arithmetic-suite-hub;
// made only for its user (0700) when it is missing, and the hub's own folder
// made so when it is there. A failure when none can be found or made.
Outcome<std::string> stateFolder(const std::optional<std::string>& given, const Environment& environment);

}  // namespace suite::hub
