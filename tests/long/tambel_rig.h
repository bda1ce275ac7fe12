// SPDX-License-Identifier: GPL-3.0-or-later
// TAMBEL at the start of its option routine, with the problems fixed.
#pragma once

#include "lesson_rig.h"
#include "lessons/long/column_layout.h"
#include "lessons/long/tambel_options.h"

namespace suite::testing {

// TAMBEL's routines by option, each working a problem the test gives.
inline constexpr std::array<void (*)(Lesson&, const AdditionProblem&), 4> tambelOptions = {
    tambel::playDemonstration, tambel::playExamplesWithHelp, tambel::playStepByStep, tambel::playAnswersOnly};

struct TambelRig : LessonRig {
  FixedProblems<AdditionProblem> problems;

  TambelRig(int option, const std::vector<AdditionProblem>& posed, std::string_view script)
      : LessonRig(tambelProfile, script), problems(posed) {
    LessonState& s = lesson.state;
    s.digitCount = posed.front().digitCount;
    s.addendCount = static_cast<int>(posed.front().addends.size());
    s.option = option;
    s.problemCount = static_cast<int>(posed.size());
    if (option >= 3) drawScorePanel(lesson);
  }

  // The game's problems as the shell plays them, each worked by the option's routine.
  void play() {
    const auto work = tambelOptions[static_cast<std::size_t>(lesson.state.option - 1)];
    playProblems(lesson, [this, work](Lesson& l) { work(l, problems.next()); });
  }
  void playUntilKeysRunOut() {
    runUntilKeysRunOut([this] { play(); });
  }

  ColumnLayout layout() const {
    return additionLayout(lesson.state.digitCount, lesson.state.addendCount, lesson.state.option);
  }
  // The digits of the answer row from column 0 to D; -1 for a cell without a digit.
  std::vector<int> answerRow() const {
    std::vector<int> digits;
    for (int c = 0; c <= lesson.state.digitCount; ++c)
      digits.push_back(digitAt(answerCellX(layout(), c), layout().answerY));
    return digits;
  }
};

}  // namespace suite::testing
