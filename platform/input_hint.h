// SPDX-License-Identifier: GPL-3.0-or-later
// What a program is reading now, as the console tells the platform, so that a
// key pad can offer the keys it takes. Only a hint: which keys are taken stays
// the program's own affair, and nothing on the screen depends on it.
#pragma once

namespace suite {

enum class InputHint {
  anyKey,          // a message waiting for any key
  menuLine,        // the menu's hand: the arrows and ENTER
  name,            // a child's name, letter by letter
  digit,           // an answer's digit
  option,          // one of the four options, 1-4
  count,           // how many problems, or how large they are
  yesNo,           // Y or N
  continueBanner,  // the drawn key caps: SPACE goes on, ESC leaves the game
};

}  // namespace suite
