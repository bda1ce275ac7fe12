// SPDX-License-Identifier: GPL-3.0-or-later
// A facts lesson on the headless platform, set up as the flow leaves it for an
// option loop, and the means to look at what the child saw and heard.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "lessons/facts/fact.h"
#include "lessons/facts/facts_lessons.h"
#include "lessons/long/long_lessons.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "shell/lesson_profile.h"
#include "shell/shell.h"
#include "tests/facts/scripted_facts.h"
#include "tests/support/lesson_scene.h"

namespace suite::testing {

// One option's routine: it works one fact.
using FactRoutine = void (*)(Lesson&, const Fact&);

class FactsScene : public LessonScene {
 public:
  using LessonScene::LessonScene;

  // The work screen as the flow prepares it, then the game's problems as the
  // shell plays them, each fact drawn from the script's fractions, until they
  // end or a key is awaited that the script does not have; true when they ended.
  bool play(FactRoutine routine, int option, const std::vector<WantedFact>& facts, std::string_view script,
            int problemCount = 0) {
    lesson.state.option = option;
    lesson.state.problemCount = problemCount > 0 ? problemCount : static_cast<int>(facts.size());
    clearFromRow(lesson, 6);
    drawWorkFrame(lesson);
    if (option >= 3) drawScorePanel(lesson);
    platform.addKeys(keys(script));
    FractionSequence random = scriptedFacts(facts);
    try {
      playProblems(lesson, [&](Lesson& l) { routine(l, generateFact(random)); });
      return true;
    } catch (const SuiteStop&) {
      return false;
    }
  }

  const FrameBuffer& frame() const { return console.frame(); }
  int pixel(int x, int y) const { return console.pixel(x, y); }

  // The text of row r from column c, n characters; '?' where a cell is no glyph.
  std::string text(int row, int column, int length) const {
    return rowText(console.frame(), row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }

  // The large white digit whose cell starts at (x, y), or -1 when none is
  // there exactly. A digit drawn 10 pixels to the right stamps its own cell
  // over the last columns, so only the first `columns` are compared.
  int digitAt(int x, int y, int columns = 14) const {
    for (int d = 0; d <= 9; ++d) {
      const ImageBlock& glyph = lesson.images.digitGlyph[static_cast<std::size_t>(d)];
      bool same = true;
      for (int gy = 0; same && gy < glyph.height(); ++gy)
        for (int gx = 0; same && gx < columns; ++gx) same = pixel(x + gx, y + gy) == (glyph.pixel(gx, gy) == 0 ? 0 : 3);
      if (same) return d;
    }
    return -1;
  }

  // True when every pixel of the rectangle has the colour.
  bool all(int x1, int y1, int x2, int y2, int colour) const {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (pixel(x, y) != colour) return false;
    return true;
  }

  // True when the block is on the screen at (x, y) exactly as it would be on black.
  bool shows(const ImageBlock& block, int x, int y) const {
    for (int by = 0; by < block.height(); ++by)
      for (int bx = 0; bx < block.width(); ++bx)
        if (pixel(x + bx, y + by) != block.pixel(bx, by)) return false;
    return true;
  }

  // Virtual seconds of the events with this detail (a tune, a key).
  std::vector<double> timesOf(std::string_view event, std::string_view detail) const {
    std::vector<double> times;
    for (const LoggedEvent& e : platform.log())
      if (e.event == event && e.detail == detail) times.push_back(e.seconds);
    return times;
  }
  std::vector<std::string> tunes() const {
    std::vector<std::string> played;
    for (const LoggedEvent& e : platform.log())
      if (e.event == "tune") played.push_back(e.detail);
    return played;
  }
};

// One tick of the virtual clock, the grain of every time measured here.
inline constexpr double tick = 1 / ticksPerSecond;

// A run of pauses lasts at least their sum, and each may end up to two ticks
// late: one to see the clock move at its start, one to see it pass the end.
inline ::testing::AssertionResult lastedPauses(double seconds, double sum, int pauses) {
  if (seconds >= sum - 1e-9 && seconds <= sum + 2 * pauses * tick) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << seconds << " s for pauses of " << sum << " s in all";
}

}  // namespace suite::testing
