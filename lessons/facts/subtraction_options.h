// PIVOSTA's four ways of working: each runs all problemCount problems.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void subtractDemonstration(Lesson& lesson, RandomSource& random);
void subtractExamples(Lesson& lesson, RandomSource& random);
void subtractDoItYourself(Lesson& lesson, RandomSource& random);
void subtractSpeedDrill(Lesson& lesson, RandomSource& random);

}  // namespace suite
