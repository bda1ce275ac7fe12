// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/serve_command.h"

#include "record/adult_message.h"

namespace suite::hub {

int serveCommand(Store&, const std::vector<std::string>&) {
  tellAdult("serve: not built yet");
  return 1;
}

}  // namespace suite::hub
