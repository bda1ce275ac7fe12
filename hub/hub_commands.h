// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's commands, run on the store the command line names.
#pragma once

#include "hub/hub_command_line.h"
#include "record/environment.h"

namespace suite::hub {

// The exit status: 0 done, 1 failed (said on standard error, with the reason).
int runHubCommand(const HubCommandLine& line, const Environment& environment);

}  // namespace suite::hub
