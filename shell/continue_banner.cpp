// SPDX-License-Identifier: GPL-3.0-or-later
// The two key caps at the foot of the screen that wait for SPACE or ESC.
#include <algorithm>

#include "console/spoken_words.h"
#include "images/catalogue.h"
#include "platform/rect.h"
#include "shell/shell.h"

namespace suite {

namespace {

constexpr int stripTop = 177;

// The caps as drawn, in text cells (x the column, y the row): a finger on one
// presses it, as the keyboard's key would.
constexpr Rect spaceBarCells{1, 23, 28, 3}, escCapCells{36, 23, 5, 3};

std::vector<Key> keyOfTappedCap(int row, int column) {
  if (spaceBarCells.contains(column, row)) return {keys::space};
  if (escCapCells.contains(column, row)) return {keys::esc};
  return {};
}

// The caps take taps only while the banner waits, whichever way it ends.
struct CapsTakeTaps {
  explicit CapsTakeTaps(Console& c) : console(c) { console.trapTap(keyOfTappedCap); }
  ~CapsTakeTaps() { console.untrapTap(); }
  CapsTakeTaps(const CapsTakeTaps&) = delete;
  CapsTakeTaps& operator=(const CapsTakeTaps&) = delete;
  Console& console;
};

void drawStrokes(Console& console) {
  for (const std::string_view strokes : images::continueBannerStrings()) console.drawString(strokes);
}

bool blank(const ImageBlock& block) {
  return std::all_of(block.bytes().begin() + 4, block.bytes().end(), [](std::uint8_t b) { return b == 0; });
}

// The strip is not always clear when the banner is first drawn (the first
// page of instructions runs down to row 24), and a capture of what lay there
// would come back inside every later banner of the game. So the copy is taken
// from a clean strip, and the screen then shows the strokes over what was
// there, as if they had been drawn over it directly.
void drawAndCapture(Lesson& lesson) {
  Console& console = lesson.console;
  const ImageBlock underneath = console.getImage(0, stripTop, 319, 199);
  console.fillBox(0, stripTop, 319, 199, 0);
  drawStrokes(console);
  lesson.images.continueBanner = console.getImage(0, stripTop, 319, 199);
  if (!blank(underneath)) {
    console.putImage(0, stripTop, underneath, PutMode::replace);
    drawStrokes(console);
  }
}

}  // namespace

void showContinueBanner(Lesson& lesson) {
  LessonState& state = lesson.state;
  const LessonProfile& profile = lesson.profile;
  if (profile.bannerRedrawnWhileScoreZero && state.rightCount == 0) state.bannerSaved = false;
  if (state.bannerSaved && !lesson.images.continueBanner.empty()) {
    lesson.console.putImage(0, stripTop, lesson.images.continueBanner, PutMode::exclusiveOr);
  } else {
    drawAndCapture(lesson);
    state.bannerSaved = true;
  }
  if (state.option >= profile.bannerTuneFirstOption && state.option <= profile.bannerTuneLastOption)
    playRightTune(lesson);
  lesson.console.say(spoken(SpokenWords::continueBanner));
  {
    const CapsTakeTaps taps(lesson.console);
    waitSpaceOrEsc(lesson);
  }
  if (profile.bannerSavedAfterEach) state.bannerSaved = true;
}

}  // namespace suite
