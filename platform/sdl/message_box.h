// SPDX-License-Identifier: GPL-3.0-or-later
// A failure shown to an adult who started something from a desktop's menu,
// where standard error is read by no one.
#pragma once

#include <string>

namespace suite {

// An error box on the desktop, on its own, before any window or with none;
// returns once it is closed, or at once where no box can be shown (no
// display). The suite's video need not be started.
void showFailureBox(const std::string& title, const std::string& text);

}  // namespace suite
