// TAMSIK's four ways of working. Unlike TAMBEL's, each works one problem that
// the problem loop has already drawn.
#pragma once

#include <functional>

#include "lessons/long/borrow_marks.h"
#include "shell/lesson_state.h"

namespace suite::tamsik {

using SubtractionSource = std::function<SubtractionProblem(int digitCount)>;

void playDemonstration(Lesson& lesson, SubtractionWork& work);
void playExamplesWithHelp(Lesson& lesson, SubtractionWork& work);
void playStepByStep(Lesson& lesson, SubtractionWork& work);
void playAnswersOnly(Lesson& lesson, SubtractionWork& work);

// The problem loop: problemCount problems, each drawn and then worked by the
// routine of lesson.state.option.
void playProblems(Lesson& lesson, const SubtractionSource& source);

}  // namespace suite::tamsik
