// PIVOSTA's four ways of working: each runs all problemCount problems.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void subtractDemonstration(Lesson& lesson, const RandomFraction& random);
void subtractExamples(Lesson& lesson, const RandomFraction& random);
void subtractDoItYourself(Lesson& lesson, const RandomFraction& random);
void subtractSpeedDrill(Lesson& lesson, const RandomFraction& random);

}  // namespace suite
