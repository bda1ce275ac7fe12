// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/headless_twin.h"

#include <stdexcept>

#include "platform/screen_pixels.h"
#include "programs/suite.h"

namespace suite::testing {

// Parses the key script, runs the named program on a headless platform, and gathers the last
// screen and the log once the run returns. A bad script throws std::invalid_argument before
// anything starts.
TwinScreen headlessScreen(std::string_view program, std::string_view keyScript) {
  HeadlessOptions options;
  const auto steps = parseKeyScript(keyScript);
  if (!steps) throw std::invalid_argument("bad key script: " + steps.problem());
  options.keys = *steps;
  options.directory = SUITE_DATA_DIR;
  HeadlessPlatform platform(options);
  runSuite(platform, program);
  return {screenPixels(platform.lastFrame(), platform.lastMode(), platform.lastCursor()), platform.lastFrame(),
          platform.logText()};
}

}  // namespace suite::testing
