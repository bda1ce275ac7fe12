// SPDX-License-Identifier: GPL-3.0-or-later
// The class hub's program: a school's own server for a class's devices, and
// the commands an adult runs on its store.
#include <cstdio>
#include <string>
#include <vector>

#include "hub/hub_command_line.h"
#include "hub/hub_commands.h"
#include "record/adult_message.h"

int main(int argc, char** argv) {
  using suite::hub::HubCommandLine;
  suite::setCommandName(suite::hub::hubName);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const HubCommandLine line = suite::hub::parseHubCommandLine(arguments);
  switch (line.action) {
    case HubCommandLine::Action::help: return std::fputs(suite::hub::hubHelp().c_str(), stdout) < 0 ? 1 : 0;
    case HubCommandLine::Action::version: return std::printf("%s %s\n", suite::hub::hubName, SUITE_VERSION) < 0 ? 1 : 0;
    case HubCommandLine::Action::refuse:
      suite::tellAdult(line.problem);
      std::fputs(suite::hub::hubUsage().c_str(), stderr);
      return 2;
    case HubCommandLine::Action::run: break;
  }
  return suite::hub::runHubCommand(line, suite::processEnvironment());
}
