// SPDX-License-Identifier: GPL-3.0-or-later
// TAMBEL's four ways of working, each working one problem from drawing it to its end.
#pragma once

#include "lessons/long/addition_problem.h"
#include "shell/lesson_state.h"

namespace suite::tambel {

void playDemonstration(Lesson& lesson, const AdditionProblem& problem);
void playExamplesWithHelp(Lesson& lesson, const AdditionProblem& problem);
void playStepByStep(Lesson& lesson, const AdditionProblem& problem);
void playAnswersOnly(Lesson& lesson, const AdditionProblem& problem);

}  // namespace suite::tambel
