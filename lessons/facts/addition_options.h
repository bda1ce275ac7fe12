// PIVOLEN's four ways of working: each runs all problemCount problems.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void addDemonstration(Lesson& lesson, const RandomFraction& random);
void addExamples(Lesson& lesson, const RandomFraction& random);
void addDoItYourself(Lesson& lesson, const RandomFraction& random);
void addSpeedDrill(Lesson& lesson, const RandomFraction& random);

}  // namespace suite
