// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/message_box.h"

#include <SDL.h>

#include <algorithm>

namespace suite {

namespace {

// SDL's box on X draws each line as it is, however long.
std::string wrapped(const std::string& text, std::size_t width = 64) {
  std::string out;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, end - at);
    // The 1 is the joining space: after 60 bytes a word of 3 still fits in 64, one of 4 starts a
    // new line. A word longer than the width is not cut but gets a line to itself.
    if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > width) {
      out += '\n';
      lineStart = out.size();
    } else if (out.size() > lineStart) {
      out += ' ';
    }
    out += word;
    // Steps over the space; after the last word this passes the text's end and stops the loop.
    at = end + 1;
  }
  return out;
}

}  // namespace

void showFailureBox(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), wrapped(text).c_str(), nullptr);
}

}  // namespace suite
