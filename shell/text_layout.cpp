// SPDX-License-Identifier: GPL-3.0-or-later
// Word wrap, centring, pauses on the clock and the long lessons' blank line.
#include <string>

#include "shell/shell.h"

namespace suite {

namespace {

// Where the line that starts `rest` ends: after the last blank or hyphen
// within the width, which stays at the line's end; 0 when there is none.
std::size_t lineBreak(std::string_view rest, int width) {
  for (int p = width; p >= 1; --p)
    if (rest[static_cast<std::size_t>(p - 1)] == ' ' || rest[static_cast<std::size_t>(p - 1)] == '-')
      return static_cast<std::size_t>(p);
  return 0;
}

}  // namespace

int wrappedLineCount(std::string_view text, int width) {
  int lines = 1;
  for (std::string_view rest = text; static_cast<int>(rest.size()) >= width; ++lines) {
    const std::size_t breakAt = lineBreak(rest, width);
    if (breakAt == 0) break;
    rest.remove_prefix(breakAt);
  }
  return lines;
}

int printWrapped(Lesson& lesson, std::string_view text, const WrapLayout& layout) {
  Console& console = lesson.console;
  int row = layout.firstRow;
  std::string_view rest = text;
  for (;;) {
    // A line below the last row is not printed rather than written over the
    // one above it.
    if (row > textRows) return row;
    console.moveCursor(row, layout.leftColumn);
    if (static_cast<int>(rest.size()) < layout.wrapWidth) {
      console.printText(rest);
      return row;
    }
    const std::size_t breakAt = lineBreak(rest, layout.wrapWidth);
    if (breakAt == 0) {
      console.printLine();
      console.printText("\aWORD TOO LONG");
      console.stopWithError("WORD TOO LONG: a text of the lesson has a word longer than its line.");
    }
    console.printLine(rest.substr(0, breakAt));
    rest.remove_prefix(breakAt);
    row += layout.doubleSpacing ? 2 : 1;
  }
}

CentredLine printCentred(Lesson& lesson, int row, std::string_view text) {
  const CentredLine line{row, 20 - static_cast<int>(text.size() / 2), static_cast<int>(text.size())};
  lesson.console.moveCursor(line.row, line.column);
  lesson.console.printLine(text);
  return line;
}

// The clock starts again at 0 at midnight; a pause that spans it still lasts
// its full length. It sleeps to its end, waking early only for a key, which
// waits in the queue for the next key read.
void pause(Lesson& lesson, double seconds) {
  Console& console = lesson.console;
  const double start = console.secondsSinceMidnight();
  for (;;) {
    double elapsed = console.secondsSinceMidnight() - start;
    if (elapsed < 0) elapsed += secondsPerDay;
    if (elapsed >= seconds) break;
    console.sleep(seconds - elapsed);
  }
  lesson.state.pausedSinceStartUp = true;
}

void pause(Lesson& lesson) { pause(lesson, lesson.state.pausedSinceStartUp ? 2 : 1.5); }

void pauseHalf(Lesson& lesson) { pause(lesson, 0.5); }

void blankLine(Lesson& lesson, int messageRow, int column) {
  lesson.console.moveCursor(messageRow, 1);
  lesson.console.printLine(blankRow);
  lesson.console.moveCursor(messageRow, column);
}

}  // namespace suite
