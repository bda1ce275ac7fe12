// SPDX-License-Identifier: GPL-3.0-or-later
// A child's game of PIVOLEN in the real window, for the tests of what the
// suite does with a game once it is kept.
#pragma once

#include <chrono>
#include <string>

#include "tests/e2e/suite_window.h"

namespace suite::testing {

inline constexpr std::chrono::seconds promptPatience{20};
// The counting pictures come one by one before each problem asks for its answer.
inline constexpr std::chrono::seconds problemPatience{60};

// The screen once it shows `text`; a test failure when it never does.
ScreenRgb waitForText(SuiteWindow& window, const std::string& text, std::chrono::milliseconds limit = promptPatience);

// Do it yourself, 3 problems, each answered right by "anne lee"; the window
// is left at the last problem's continue banner. Fatal failures on the way.
void playToTheLastBanner(SuiteWindow& window);

}  // namespace suite::testing
