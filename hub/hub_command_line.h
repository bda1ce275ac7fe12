// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's command line, read before anything is opened:
//   arithmetic-suite-hub [--state DIR | --database URL] COMMAND [ARGUMENTS]
// with the store's option before or after the command.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace suite::hub {

inline constexpr const char* hubName = "arithmetic-suite-hub";

struct HubCommandLine {
  enum class Action { help, version, refuse, run };
  Action action = Action::refuse;
  std::string problem;  // refuse: what is wrong, for the adult
  std::optional<std::string> state;
  std::optional<std::string> database;
  // The command's words ("class", "add") and then its arguments, the store's option taken out.
  std::vector<std::string> command;
  std::size_t commandWords = 0;
  bool problems = false;  // export --problems
};

HubCommandLine parseHubCommandLine(const std::vector<std::string>& arguments);

// A class's number as typed: nothing when it is not one.
std::optional<std::int64_t> classNumber(const std::string& typed);

std::string hubUsage();
std::string hubHelp();

}  // namespace suite::hub
