// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/environment.h"

#include <cstdlib>

namespace suite {

// The value is copied at once, as getenv's pointer may not outlast a later change to the
// environment. A variable set to nothing gives an empty string.
Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
  };
}

}  // namespace suite
