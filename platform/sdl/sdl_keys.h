// SPDX-License-Identifier: GPL-3.0-or-later
// SDL's keys as the suite's key values. Printable characters come from SDL's
// text input, so whatever keyboard layout is set is honoured; the other keys
// come from key presses, the extended ones with the PC scan code.
#pragma once

#include <SDL_keycode.h>

#include <vector>

#include "platform/key.h"
#include "platform/window_command.h"

namespace suite {

struct KeyAction {
  Key key;  // no key: nothing for the program
  WindowCommand command = WindowCommand::none;
};

KeyAction keyActionFor(SDL_Keycode key, Uint16 modifiers);

// The printable ASCII characters of a text input event, one key each.
std::vector<Key> keysFromText(const char* utf8);

}  // namespace suite
