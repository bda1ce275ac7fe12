// SPDX-License-Identifier: GPL-3.0-or-later
// What the headless twin shows for the same keys, to hold the real window to.
#pragma once

#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"
#include "tests/support/window_screen.h"

namespace suite::testing {

struct TwinScreen {
  ScreenRgb pixels;  // as suite-sim --png writes them, the cursor included
  FrameBuffer frame{};
  std::string log;
};

// Runs `program` from the shipped data folder until the key script is used
// up and a program waits for a key (or the suite ends), on the default clock.
TwinScreen headlessScreen(std::string_view program, std::string_view keyScript);

}  // namespace suite::testing
