// SPDX-License-Identifier: GPL-3.0-or-later
// A long lesson on the headless platform, set up as the flow leaves it just
// before the option routine runs, with every text screen it shows kept.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "lessons/facts/facts_lessons.h"
#include "lessons/long/addition_problem.h"
#include "lessons/long/column_layout.h"
#include "lessons/long/long_lessons.h"
#include "lessons/long/subtraction_problem.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "shell/shell.h"
#include "tests/support/lesson_scene.h"

namespace suite::testing {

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

struct LessonRig : LessonScene {
  LessonRig(const LessonProfile& profile, std::string_view script)
      : LessonScene(profile, HeadlessOptions{.keys = keys(script)}) {
    platform.watch(console);
  }

  const FrameBuffer& frame() const { return console.frame(); }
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
