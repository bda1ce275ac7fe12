// SPDX-License-Identifier: GPL-3.0-or-later
// PIVOLEN's four ways of working, each working one fact from its start to its end.
#pragma once

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void addDemonstration(Lesson& lesson, const Fact& fact);
void addExamples(Lesson& lesson, const Fact& fact);
void addDoItYourself(Lesson& lesson, const Fact& fact);
void addSpeedDrill(Lesson& lesson, const Fact& fact);

}  // namespace suite
