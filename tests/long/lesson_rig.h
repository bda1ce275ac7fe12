// A long lesson on the headless platform, set up as the flow leaves it just
// before the option routine runs, with every text screen it shows kept.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "lessons/long/addition_problem.h"
#include "lessons/long/column_layout.h"
#include "lessons/long/long_lessons.h"
#include "lessons/long/subtraction_problem.h"
#include "platform/headless/headless_platform.h"
#include "shell/shell.h"
#include "tools/screen_text.h"

namespace suite::testing {

struct TimedRow {
  double seconds;
  std::string text;
};

// Keeps the text of every frame that differs from the one before, so a test
// can see messages that a later step takes away again.
class RecordingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  // Keys are typed ahead, so the console may read one without showing a
  // frame first; watching it, the platform also keeps the screen as it is
  // when each key is taken, which is what a child sees when pressing it.
  void watch(const Console& console) { watched_ = &console; }

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override {
    HeadlessPlatform::showFrame(frame, mode, cursor);
    keep(frame);
  }
  std::vector<InputEvent> takeEvents() override {
    if (watched_) keep(watched_->frame());
    return HeadlessPlatform::takeEvents();
  }

  // Row r (1-25) of every kept screen, leaving out repeats in a row.
  std::vector<std::string> rowHistory(int row) const {
    std::vector<std::string> seen;
    for (const auto& screen : screens_)
      if (seen.empty() || seen.back() != screen.rows[row - 1]) seen.push_back(screen.rows[row - 1]);
    return seen;
  }

  // The same, with the virtual time at which each text first stood there.
  std::vector<TimedRow> rowTimeline(int row) const {
    std::vector<TimedRow> seen;
    for (const auto& screen : screens_)
      if (seen.empty() || seen.back().text != screen.rows[row - 1])
        seen.push_back({screen.seconds, screen.rows[row - 1]});
    return seen;
  }

 private:
  struct KeptScreen {
    double seconds;
    std::vector<std::string> rows;
  };

  void keep(const FrameBuffer& frame) {
    std::vector<std::string> rows;
    for (int row = 1; row <= textRows; ++row) rows.push_back(rowText(frame, row));
    if (screens_.empty() || screens_.back().rows != rows) screens_.push_back({elapsedSeconds(), std::move(rows)});
  }

  const Console* watched_ = nullptr;
  std::vector<KeptScreen> screens_;
};

inline std::vector<ScriptStep> keys(std::string_view script) {
  std::string error;
  auto steps = parseKeyScript(script, error);
  EXPECT_TRUE(steps) << error;
  return steps ? *steps : std::vector<ScriptStep>{};
}

// A text row as printed: the text from a column, blanks before and after.
inline std::string rowWith(int column, std::string_view text) {
  std::string row(40, ' ');
  row.replace(column - 1, text.size(), text);
  return row;
}

inline const std::string blankRow(40, ' ');

// The rows of a history that show anything at all.
inline std::vector<std::string> nonBlank(const std::vector<std::string>& rows) {
  std::vector<std::string> kept;
  for (const std::string& row : rows)
    if (row != blankRow) kept.push_back(row);
  return kept;
}

// Which large digit stands white at (x, y), or -1 for anything else (a blank
// cell, a cyan digit, a cell with a slash).
int digitInCell(const Console& console, const LessonImages& images, int x, int y);

struct LessonRig {
  RecordingPlatform platform;
  Console console;
  Lesson lesson;

  LessonRig(const LessonProfile& profile, const LessonRoutines& routines, std::string_view script)
      : platform(HeadlessOptions{.keys = keys(script)}), console(platform), lesson{console, profile, routines, {}, {}} {
    platform.watch(console);
    startUp(lesson);
    buildImages(lesson);
  }

  const FrameBuffer& frame() const { return console.frame(); }
  std::string row(int r) const { return rowText(console.frame(), r); }
  int digitAt(int x, int y) const { return digitInCell(console, lesson.images, x, y); }
  bool samePixels(int x, int y, const ImageBlock& block) const;
  // The comma in front of answer column c, as much of it as the digit to its
  // left, drawn later, leaves.
  bool answerCommaBefore(const ColumnLayout& layout, int c) const;
  bool blank(int x1, int y1, int x2, int y2) const;
};

// Runs a routine until the script is used up and a key is awaited.
template <typename Routine>
void runUntilKeysRunOut(Routine routine) {
  try {
    routine();
    FAIL() << "the routine finished before its keys ran out";
  } catch (const SuiteStop&) {
  }
}

// Problems handed out in order, each only once.
template <typename Problem>
class FixedProblems {
 public:
  explicit FixedProblems(std::vector<Problem> problems) : problems_(problems.begin(), problems.end()) {}
  Problem next() {
    if (problems_.empty()) throw std::out_of_range("more problems were asked for than the test gave");
    Problem p = problems_.front();
    problems_.pop_front();
    return p;
  }
  bool usedUp() const { return problems_.empty(); }

 private:
  std::deque<Problem> problems_;
};

}  // namespace suite::testing
