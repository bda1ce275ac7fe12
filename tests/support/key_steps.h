// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts for the headless tests, as the headless runner reads them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/key_script.h"

namespace suite::testing {

// A script the test got wrong is the test's fault, so it throws.
inline std::vector<ScriptStep> keys(std::string_view script) {
  auto steps = parseKeyScript(script);
  if (!steps) throw std::invalid_argument("bad key script: " + steps.problem());
  return *steps;
}

}  // namespace suite::testing
