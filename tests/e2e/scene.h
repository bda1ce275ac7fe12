// SPDX-License-Identifier: GPL-3.0-or-later
// A place in the suite that a window test or benchmark brings a program to
// before it does its work: the program started, the prompts on the way
// answered in turn, and keys to type ahead once it is there.
#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include "tests/e2e/suite_window.h"

namespace suite::testing {

struct Scene {
  const char* name;
  const char* program;
  // What the screen asks, and the keys that answer it (none: only wait for it), in turn.
  std::vector<std::pair<const char*, const char*>> answers;
  const char* typedAhead;  // xdotool keys typed while the scene runs, or none
};

// Answers the scene's prompts in turn, each looked for up to `patience`:
// the first one the window never showed, or null once all are answered.
const char* answerThePrompts(SuiteWindow& window, const Scene& scene, std::chrono::milliseconds patience);

}  // namespace suite::testing
