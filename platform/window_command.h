// SPDX-License-Identifier: GPL-3.0-or-later
// Keys for the adult at the keyboard, which belong to the window or the page
// and reach no program. The window knows all of them; the page, whose tab the
// browser closes and whose sound the browser mutes, only full screen.
#pragma once

namespace suite {

enum class WindowCommand { none, toggleFullScreen, toggleSound, quit };

}  // namespace suite
