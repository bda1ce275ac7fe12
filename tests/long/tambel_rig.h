// TAMBEL at the start of its option routine, with the problems fixed.
#pragma once

#include "lesson_rig.h"
#include "lessons/long/column_layout.h"
#include "lessons/long/tambel_options.h"

namespace suite::testing {

struct TambelRig : LessonRig {
  FixedProblems<AdditionProblem> problems;

  TambelRig(int option, const std::vector<AdditionProblem>& posed, std::string_view script)
      : LessonRig(tambelProfile, tambelRoutines, script), problems(posed) {
    LessonState& s = lesson.state;
    s.digitCount = posed.front().digitCount;
    s.addendCount = static_cast<int>(posed.front().addends.size());
    s.option = option;
    s.problemCount = static_cast<int>(posed.size());
    if (option >= 3) drawScorePanel(lesson);
  }

  void play() {
    tambel::playOption(lesson, [this](int, int) { return problems.next(); });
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
