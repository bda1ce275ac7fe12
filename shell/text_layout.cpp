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

void printWrapped(Lesson& lesson, std::string_view text) {
  Console& console = lesson.console;
  TextLayout& layout = lesson.state.layout;
  layout.textColumn = layout.leftColumn;
  std::string_view rest = text;
  for (;;) {
    // A line below the last row is not printed rather than written over the
    // one above it.
    if (layout.textRow > textRows) {
      layout.doubleSpacing = 0;
      return;
    }
    console.moveCursor(layout.textRow, layout.textColumn);
    if (static_cast<int>(rest.size()) < layout.wrapWidth) {
      console.printText(rest);
      layout.doubleSpacing = 0;
      return;
    }
    const std::size_t breakAt = lineBreak(rest, layout.wrapWidth);
    if (breakAt == 0) {
      console.printLine();
      console.printText("\aWORD TOO LONG");
      console.stopWithError("WORD TOO LONG: a text of the lesson has a word longer than its line.");
    }
    console.printLine(rest.substr(0, breakAt));
    rest.remove_prefix(breakAt);
    layout.textRow += layout.doubleSpacing == 1 ? 2 : 1;
  }
}

void printCentred(Lesson& lesson) {
  TextLayout& layout = lesson.state.layout;
  layout.textColumn = 20 - static_cast<int>(layout.centreText.size() / 2);
  lesson.console.moveCursor(layout.textRow, layout.textColumn);
  lesson.console.printLine(layout.centreText);
}

// The clock starts again at 0 at midnight; a pause that spans it still lasts
// its full length.
void pause(Lesson& lesson) {
  Console& console = lesson.console;
  const double start = console.secondsSinceMidnight();
  for (;;) {
    double elapsed = console.secondsSinceMidnight() - start;
    if (elapsed < 0) elapsed += secondsPerDay;
    if (elapsed >= lesson.state.delaySeconds) break;
  }
  lesson.state.delaySeconds = 2;
}

void pauseHalf(Lesson& lesson) {
  lesson.state.delaySeconds = 0.5;
  pause(lesson);
}

void blankLine(Lesson& lesson) {
  Console& console = lesson.console;
  const TextLayout& layout = lesson.state.layout;
  console.moveCursor(layout.messageRow, 1);
  console.printLine(lesson.state.blankRow);
  console.moveCursor(layout.messageRow, lesson.profile.blankLineAtTextColumn ? layout.textColumn : 2);
}

}  // namespace suite
