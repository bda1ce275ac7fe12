// SPDX-License-Identifier: GPL-3.0-or-later
// The two facts lessons: their profiles, with their routines, and the programs.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonProfile pivolenProfile;  // addition facts
extern const LessonProfile pivostaProfile;  // subtraction facts

void runPivolen(Console& console);
void runPivosta(Console& console);

}  // namespace suite
