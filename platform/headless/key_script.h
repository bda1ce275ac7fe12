// SPDX-License-Identifier: GPL-3.0-or-later
// The key scripts of the headless runner: characters stand for themselves,
// {enter} {esc} {bs} {tab} {space} {up} {down} {left} {right} {home} {end}
// {pgup} {pgdn} {ins} {del} {f1}..{f10} name other keys, {{ and }} type braces,
// {wait S} lets S seconds of virtual time pass before the next key, and
// {tap R} is a tap on the picture's text row R (1-25), {tap R C} one on its
// column C (1-40) too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/outcome.h"
#include "platform/key.h"

namespace suite {

struct ScriptStep {
  Key key;                 // no key for a wait or a tap
  double waitSeconds = 0;  // a wait step
  int tapRow = 0;          // a tap step
  int tapColumn = 0;       // 0 when the step names only the row
  bool isWait() const { return !key && tapRow == 0; }
};

// The steps, or a failure saying where the script is malformed.
Outcome<std::vector<ScriptStep>> parseKeyScript(std::string_view script);

}  // namespace suite
