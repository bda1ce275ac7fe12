// TAMBEL's four ways of working. Each runs all problemCount problems of the
// game, taking every problem from the source as it begins.
#pragma once

#include <functional>

#include "lessons/long/addition_problem.h"
#include "shell/lesson_state.h"

namespace suite::tambel {

using AdditionSource = std::function<AdditionProblem(int digitCount, int addendCount)>;

void playDemonstration(Lesson& lesson, const AdditionSource& source);
void playExamplesWithHelp(Lesson& lesson, const AdditionSource& source);
void playStepByStep(Lesson& lesson, const AdditionSource& source);
void playAnswersOnly(Lesson& lesson, const AdditionSource& source);

// The routine of lesson.state.option.
void playOption(Lesson& lesson, const AdditionSource& source);

}  // namespace suite::tambel
