// SPDX-License-Identifier: GPL-3.0-or-later
// Screen modes, the text cursor and printing into the 8 x 8 cells.
#include <algorithm>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/tune.h"
#include "platform/font.h"

namespace suite {

// Keeps the screen in frame_, one byte per pixel, and draws text into it as 8 x 8 glyphs at a
// cursor whose rows and columns count from 1. Text goes from printLine or printText through
// putCharacter to advanceCursor, which wraps at the last column and scrolls at the last row.
// Changes to the picture or the cursor call touch(), and present() hands the frame to the platform
// only while dirty_ is set. The three ways to end a program present the frame first, then throw
// ProgramEnd, so they do not return to their caller.
Console::Console(Platform& platform) : platform_(platform) {}

void Console::setGraphicsMode(bool colour) {
  mode_ = colour ? DisplayMode::colour : DisplayMode::grey;
  clearScreen();
}

void Console::setTextMode() {
  mode_ = DisplayMode::text;
  clearScreen();
}

void Console::clearScreen() {
  frame_.fill(0);
  cursor_.row = 1;
  cursor_.column = 1;
  touch();
}

// A row or column outside the grid is clamped to its nearest edge.
void Console::moveCursor(int row, int column) {
  if (row < 1 || row > textRows || column < 1 || column > textColumns)
    platform_.trace(TraceEvent::clamped, std::to_string(row) + "," + std::to_string(column));
  cursor_.row = std::clamp(row, 1, textRows);
  cursor_.column = std::clamp(column, 1, textColumns);
  touch();
}

void Console::setCursorVisible(bool visible) {
  cursor_.visible = visible;
  touch();
}

void Console::setCursorShape(int firstLine, int lastLine) {
  // A negative lastLine makes a cursor one line high, at firstLine.
  if (lastLine < 0) lastLine = firstLine;
  cursor_.firstLine = std::clamp(firstLine, 0, 7);
  cursor_.lastLine = std::clamp(lastLine, 0, 7);
  touch();
}

void Console::printText(std::string_view text) {
  platform_.textPrinted(cursor_.row, cursor_.column, text);
  for (const char c : text) putCharacter(static_cast<unsigned char>(c));
}

void Console::printLine(std::string_view text) {
  printText(text);
  // A text that ended in the last column has already wrapped the cursor to the next row, so this
  // moves down once more and leaves an empty row.
  cursor_.column = 1;
  if (cursor_.row == textRows)
    scrollUp();
  else
    ++cursor_.row;
  touch();
}

void Console::putCharacter(unsigned char code) {
  if (code == 7) {
    beep();
    return;
  }
  // Moves the cursor left without erasing, and stops at column 1 instead of going back to the row
  // above.
  if (code == 29) {
    if (cursor_.column > 1) --cursor_.column;
    touch();
    return;
  }
  const Glyph& glyph = glyphFor(code);
  const int left = 8 * (cursor_.column - 1);
  const int top = 8 * (cursor_.row - 1);
  // Bit 7 of a glyph's row is its leftmost pixel. Clear bits are written as 0, so a character
  // wipes what its cell held. Row 2, column 3 starts at x 16, y 8.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) frame_[(top + y) * screenWidth + left + x] = (glyph[y] & (0x80 >> x)) ? 3 : 0;
  advanceCursor();
  touch();
}

void Console::advanceCursor() {
  if (cursor_.column < textColumns) {
    ++cursor_.column;
    return;
  }
  cursor_.column = 1;
  if (cursor_.row == textRows)
    scrollUp();
  else
    ++cursor_.row;
}

// Printing past the end of row 25 moves the whole screen up one text row, as
// the PC does; the cursor stays on row 25. No program relies on it.
void Console::scrollUp() {
  platform_.trace(TraceEvent::scrolled);
  // The two ranges overlap, which memmove allows and memcpy does not.
  std::memmove(frame_.data(), frame_.data() + 8 * screenWidth, (screenHeight - 8) * screenWidth);
  std::fill(frame_.end() - 8 * screenWidth, frame_.end(), 0);
  cursor_.row = textRows;
  touch();
}

void Console::beep() {
  platform_.trace(TraceEvent::beep);
  platform_.playTones({Tone{880.0, 0.125, 0.0}});
}

void Console::setFunctionKeyText(int key, std::string text) {
  // Keys count from 1 and the arrays from 0; a number outside 1 to 10 is ignored.
  if (key < 1 || key > 10) return;
  functionKeyText_[key - 1] = std::move(text);
  functionKeyAssigned_[key - 1] = true;
}

void Console::runProgram(const std::string& name) {
  present();
  platform_.trace(TraceEvent::run, name);
  throw ProgramEnd{true, name, {}};
}

void Console::endProgram() {
  present();
  throw ProgramEnd{};
}

void Console::stopWithError(const std::string& message) {
  present();
  throw ProgramEnd{false, {}, message};
}

void Console::present() {
  if (!dirty_) return;
  platform_.showFrame(frame_, mode_, cursor_);
  dirty_ = false;
}

}  // namespace suite
