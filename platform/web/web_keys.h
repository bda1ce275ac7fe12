// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's keydown as the suite's key values, the same as the window's:
// printable ASCII as itself, ENTER 13, ESC 27, backspace 8, Tab 9, and the
// extended keys as character 0 and the PC scan code. Keys the suite does not
// use stay the browser's, so its shortcuts keep working.
#pragma once

#include <string>
#include <string_view>

#include "platform/key.h"
#include "platform/window_command.h"

namespace suite {

// The keydown's flags as one set of bits, made from the flags the page passes.
enum WebModifier : int { webShift = 1, webCtrl = 2, webAlt = 4, webMeta = 8, webRepeat = 16 };

struct WebKeyAction {
  Key key;  // no key: nothing for the program
  WindowCommand command = WindowCommand::none;
  bool taken() const { return command != WindowCommand::none || static_cast<bool>(key); }
};

// `domKey` is the KeyboardEvent's key value ("a", "Enter", "ArrowUp", ...).
WebKeyAction webKeyAction(std::string_view domKey, int modifiers);

// The keydown key value that gives `key`, for the page's key pad; empty for none.
std::string domKeyOf(Key key);

}  // namespace suite
