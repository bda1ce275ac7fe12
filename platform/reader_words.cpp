// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/reader_words.h"

#include "platform/screen_text.h"

namespace suite {

std::string readerRow(const FrameBuffer& frame, int row) {
  std::string line;
  for (int column = 1; column <= 40; ++column) {
    const int c = letterInCell(frame, row, column);
    // A cell that matches no glyph comes back as -1 and turns into a blank here, so a picture
    // beside a text leaves only spaces.
    line += c > 0 && c != ' ' ? pcCharacterUtf8(c) : " ";
  }
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

void ReaderWords::say(std::string_view words) { said_ = utf8OfPcText(words); }

std::optional<std::string> ReaderWords::atKeyWait(const FrameBuffer& frame) {
  // Emptying said_ here means the words are heard at one wait only.
  std::string heard = std::exchange(said_, {});
  if (!heard.empty()) heard += "\n";
  for (int row = 1; row <= 25; ++row) {
    std::string text = readerRow(frame, row);
    std::string& before = rows_[static_cast<std::size_t>(row - 1)];
    if (text == before) continue;
    // A row that went blank is stored but not spoken, so the same text is heard again when it
    // returns.
    before = std::move(text);
    if (!before.empty()) heard += before + "\n";
  }
  if (heard.empty()) return std::nullopt;
  return heard;
}

}  // namespace suite
