// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line does with the adult's record instead of starting the
// suite: print it, write it as a page, open that page, or erase it. No window
// is opened.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "programs/command_line.h"

namespace suite {

// The exit status: 0 done, 1 it could not be done (the reason on standard error).
// `recordFile` is where the record is, nothing when no folder could be found.
// `showFailure`, when given, is told the reason of a page that could not be
// opened in the browser too (the desktop's action, whose standard error no
// one reads), as a line that begins with the program's name.
using ShowFailure = std::function<void(const std::string& line)>;
int runRecordAction(const CommandLine& line, std::string_view program, const std::optional<std::string>& recordFile,
                    const ShowFailure& showFailure = {});

// Joins the class hub of `join` for the record at `recordFile`, and says so
// on standard output; the exit status as above.
int joinClassHub(const CommandLine::HubJoin& join, std::string_view program,
                 const std::optional<std::string>& recordFile);

}  // namespace suite
