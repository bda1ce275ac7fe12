// SPDX-License-Identifier: GPL-3.0-or-later
// What a child sees on the screen read back from the window, by which a test
// knows where the program is and what to type next.
#pragma once

#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "tests/support/window_screen.h"

namespace suite::testing {

// On any text row, as white-on-black characters.
bool showsText(const ScreenRgb& screen, std::string_view text);
// The same for a text in the PC character set, its letters beyond ASCII too ("M\x94chtest").
bool showsLetters(const ScreenRgb& screen, std::string_view pcText);

// Every stroke of the two key caps for SPACE and ESC is at the foot of the screen.
bool showsContinueBanner(const ScreenRgb& screen);

// The two large digits of a facts lesson's equation, -1 where none is.
std::pair<int, int> factOnScreen(const FrameBuffer& frame);

}  // namespace suite::testing
