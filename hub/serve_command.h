// SPDX-License-Identifier: GPL-3.0-or-later
// `arithmetic-suite-hub serve [--listen HOST:PORT] [--tls-cert FILE --tls-key FILE] [--page DIR]`.
#pragma once

#include <string>
#include <vector>

#include "hub/store.h"

namespace suite::hub {

// The arguments after "serve"; the exit status (0 after a clean stop, 1 when
// the hub cannot start, 2 for arguments it cannot take).
int serveCommand(Store& store, const std::vector<std::string>& arguments);

}  // namespace suite::hub
