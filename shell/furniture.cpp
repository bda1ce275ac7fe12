// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed pieces the lessons dress their screens with.
#include <string>

#include "images/catalogue.h"
#include "shell/shell.h"

namespace suite {

namespace {

// The corners shared by the text box and the underline of a centred line.
struct TextFrame {
  int x0, y0, w;
};

TextFrame frameOf(const CentredLine& line) { return {8 * line.column - 16, 8 * line.row - 11, 8 * line.length + 12}; }

// The number right-aligned in as many places as the format has "#"s; a number
// too long for them is shown whole rather than cut.
std::string formatted(int value, std::string_view format) {
  std::string digits = std::to_string(value);
  std::size_t places = 0;
  for (const char c : format)
    if (c == '#') ++places;
  if (digits.size() < places) digits.insert(0, places - digits.size(), ' ');
  return digits;
}

constexpr std::string_view scoreFormat = "####";

}  // namespace

void clearAndEmblem(Lesson& lesson) {
  if (lesson.state.gameCount == 0) {
    buildImages(lesson);
    lesson.state.gameCount = 1;
  }
  lesson.console.clearScreen();
  images::drawEmblem(lesson.console, 0, 0);
}

void drawTitleBox(Lesson& lesson) {
  const LessonProfile& p = lesson.profile;
  for (int i = 1; i <= 3; ++i)
    lesson.console.drawBox(p.titleBoxLeft - i, p.titleBoxTop + i, p.titleBoxRight + i, 31 - i, i);
}

void drawTextBox(Lesson& lesson, const CentredLine& line) {
  const TextFrame f = frameOf(line);
  for (int i = 1; i <= 3; ++i) lesson.console.drawBox(f.x0 + i, f.y0 - i, f.x0 + f.w - i, f.y0 + 11 + i, i);
}

void showEscHint(Lesson& lesson) {
  // TRANSLATORS: centred in a frame on row 23: at most 36 characters.
  const CentredLine hint = printCentred(lesson, 23, tr("Press <ESC> to start again."));
  drawTextBox(lesson, hint);
}

void underlineText(Lesson& lesson, const CentredLine& line) {
  const TextFrame f = frameOf(line);
  lesson.console.fillBox(f.x0 + 4, f.y0 + 11, f.x0 + f.w - 4, f.y0 + 12, 1);
}

void clearFromRow(Lesson& lesson, int row) { lesson.console.fillBox(0, 8 * row - 8, 320, 200, 0); }

void drawWorkFrame(Lesson& lesson) {
  Console& console = lesson.console;
  const LessonProfile& p = lesson.profile;
  console.drawBox(10, 50, p.frameOuterRight, 140, 1);
  console.drawBox(15, 55, p.frameInnerRight, 135, 1);
  console.floodFill(12, 52, TileString(1, '\x33'), 1);
}

void clearWorkArea(Lesson& lesson, const TileString& tile) {
  Console& console = lesson.console;
  const LessonProfile& p = lesson.profile;
  console.fillBox(16, 56, p.workAreaRight, 134, 0);
  // Tile 4 holds colour 1, the border of this fill: left in the band, it would
  // stop every later fill at once. The band is emptied first, inside its boxes.
  console.fillBox(11, 51, p.frameOuterRight - 1, 54, 0);
  console.fillBox(11, 136, p.frameOuterRight - 1, 139, 0);
  console.fillBox(11, 55, 14, 135, 0);
  console.fillBox(p.frameInnerRight + 1, 55, p.frameOuterRight - 1, 135, 0);
  console.floodFill(12, 53, tile, 1);
  console.fillBox(p.sideStripLeft, 43, 319, 145, 0);
  console.fillBox(0, 141, 319, 199, 0);
}

void clearWorkAreaKeepBand(Lesson& lesson) {
  lesson.console.fillBox(16, 56, 239, 134, 0);
  lesson.console.fillBox(246, 43, 319, 160, 0);
}

namespace {

// The score panel's seeds reach the closed parts of SCORE's letters; another
// language's heading closes others (the D of STAND, the B of BIEN), which are
// filled as those are. SCORE itself has none left.
void fillClosedParts(Console& console, int left, int letters) {
  for (int y = 8; y < 16; ++y)
    for (int x = left; x < left + 8 * letters; ++x)
      if (console.pixel(x, y) == 0) console.floodFill(x, y, 2, 3);
}

}  // namespace

void drawScorePanel(Lesson& lesson) {
  Console& console = lesson.console;
  const int s = lesson.profile.scorePanelShift;
  console.drawBox(248 + s, 6, 305 + s, 38, 3);
  console.moveCursor(2, lesson.profile.scoreColumn);
  // TRANSLATORS: the heading inside the score panel, drawn for five letters: at most 5 characters.
  const std::string_view heading = tr("SCORE");
  console.printLine(heading);
  // The panel and the closed parts of the letters each need a seed of their own.
  console.floodFill(283 + s, 10, 2, 3);
  console.floodFill(275 + s, 11, 2, 3);
  console.floodFill(292 + s, 20, 2, 3);
  fillClosedParts(console, (lesson.profile.scoreColumn - 1) * 8, static_cast<int>(heading.size()));
  console.fillBox(253 + s, 17, 300 + s, 33, 0);
  showScore(lesson);
}

void showScore(Lesson& lesson) {
  lesson.console.moveCursor(4, lesson.profile.scoreColumn);
  lesson.console.printText(formatted(lesson.state.rightCount, scoreFormat));
}

void putTeacher(Lesson& lesson, int x, int y) {
  lesson.console.putImage(x, y, lesson.images.teacherPointing, PutMode::exclusiveOr);
}

// Every glyph has stroke pixels at (4,3) and (5,3), so a fill from there
// always starts on the digit. A value that is no digit draws nothing: there
// is no glyph for it, and the cell keeps what it had.
void drawDigit(Lesson& lesson, int digit, int x, int y) {
  if (digit < 0 || digit > 9) return;
  lesson.console.putImage(x, y, lesson.images.digitGlyph[static_cast<std::size_t>(digit)], PutMode::replace);
  lesson.console.floodFill(x + 4, y + 3, 3, 0);
}

void tintDigit(Lesson& lesson, int x, int y, int colour) { lesson.console.floodFill(x + 4, y + 3, colour, 0); }

}  // namespace suite
