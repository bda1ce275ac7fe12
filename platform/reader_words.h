// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the suite (the page's live region): at each
// wait for a key, the words the program said since the last one (what its
// pictures ask, "4 plus 7"), then the text rows that changed since then, so
// that a question is heard once and a screen that did not change says nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace suite {

class ReaderWords {
 public:
  // Replaces words said earlier and not yet heard. In the PC character set,
  // as the screen prints them (a menu file's "M\x81ller").
  void say(std::string_view words);

  // The words to hear now, one line each, in UTF-8; nothing when there is nothing new.
  std::optional<std::string> atKeyWait(const FrameBuffer& frame);

 private:
  std::string said_;
  std::vector<std::string> rows_ = std::vector<std::string>(25);  // as last heard
};

// A text row as a reader hears it: its characters in UTF-8, a cell that is no
// character as a blank, and no blanks at either end.
std::string readerRow(const FrameBuffer& frame, int row);

}  // namespace suite
