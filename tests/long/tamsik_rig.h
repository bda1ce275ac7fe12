// SPDX-License-Identifier: GPL-3.0-or-later
// TAMSIK's problem loop at the start, with the problems fixed.
#pragma once

#include "lesson_rig.h"
#include "lessons/long/column_layout.h"
#include "lessons/long/tamsik_options.h"

namespace suite::testing {

// TAMSIK's routines by option, each working a problem the test gives.
inline constexpr std::array<void (*)(Lesson&, const SubtractionProblem&), 4> tamsikOptions = {
    tamsik::playDemonstration, tamsik::playExamplesWithHelp, tamsik::playStepByStep, tamsik::playAnswersOnly};

struct TamsikRig : LessonRig {
  FixedProblems<SubtractionProblem> problems;

  TamsikRig(int option, const std::vector<SubtractionProblem>& posed, std::string_view script)
      : LessonRig(tamsikProfile, script), problems(posed) {
    LessonState& s = lesson.state;
    s.digitCount = posed.front().digitCount;
    s.option = option;
    s.problemCount = static_cast<int>(posed.size());
    if (option >= 3) drawScorePanel(lesson);
  }

  // The game's problems as the shell plays them, each worked by the option's routine.
  void play() {
    const auto work = tamsikOptions[static_cast<std::size_t>(lesson.state.option - 1)];
    playProblems(lesson, [this, work](Lesson& l) { work(l, problems.next()); });
  }
  void playUntilKeysRunOut() {
    runUntilKeysRunOut([this] { play(); });
  }

  ColumnLayout layout() const { return subtractionLayout(lesson.state.digitCount); }
  // The digits of the answer row from column 1 to D; -1 for a cell without a digit.
  std::vector<int> answerRow() const {
    std::vector<int> digits;
    for (int c = 1; c <= lesson.state.digitCount; ++c)
      digits.push_back(digitAt(answerCellX(layout(), c), layout().answerY));
    return digits;
  }
  // Pixels of a colour in the number rows, from the sign to the teacher.
  int countInRows(int colour) const {
    int n = 0;
    for (int y = layout().topY; y < layout().topY + 30; ++y)
      for (int x = layout().leftX - 20; x < layout().teacherX; ++x) n += console.pixel(x, y) == colour;
    return n;
  }
};

}  // namespace suite::testing
