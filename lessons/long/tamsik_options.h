// SPDX-License-Identifier: GPL-3.0-or-later
// TAMSIK's four ways of working, each working one problem from drawing it to its end.
#pragma once

#include "lessons/long/subtraction_problem.h"
#include "shell/lesson_state.h"

namespace suite::tamsik {

void playDemonstration(Lesson& lesson, const SubtractionProblem& problem);
void playExamplesWithHelp(Lesson& lesson, const SubtractionProblem& problem);
void playStepByStep(Lesson& lesson, const SubtractionProblem& problem);
void playAnswersOnly(Lesson& lesson, const SubtractionProblem& problem);

}  // namespace suite::tamsik
