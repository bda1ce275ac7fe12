// SPDX-License-Identifier: GPL-3.0-or-later
// `arithmetic-suite-hub serve ...`: the hub's HTTP(S) server over the store.
#pragma once

#include <string>
#include <vector>

#include "hub/store.h"

namespace suite::hub {

// The arguments after `serve`; the exit status.
int serveCommand(Store& store, const std::vector<std::string>& arguments);

}  // namespace suite::hub
