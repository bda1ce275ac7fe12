// SPDX-License-Identifier: GPL-3.0-or-later
// PIVOSTA's four ways of working: each runs all problemCount problems.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void subtractDemonstration(Lesson& lesson, const Fact& fact);
void subtractExamples(Lesson& lesson, const Fact& fact);
void subtractDoItYourself(Lesson& lesson, const Fact& fact);
void subtractSpeedDrill(Lesson& lesson, const Fact& fact);

}  // namespace suite
