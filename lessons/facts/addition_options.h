// PIVOLEN's four ways of working: each runs all problemCount problems.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void addDemonstration(Lesson& lesson, RandomSource& random);
void addExamples(Lesson& lesson, RandomSource& random);
void addDoItYourself(Lesson& lesson, RandomSource& random);
void addSpeedDrill(Lesson& lesson, RandomSource& random);

}  // namespace suite
