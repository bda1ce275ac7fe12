// SPDX-License-Identifier: GPL-3.0-or-later
// The two long-arithmetic lessons: their profiles, with their routines, and the programs.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonProfile tambelProfile;  // long addition
extern const LessonProfile tamsikProfile;  // long subtraction

void runTambel(Console& console);
void runTamsik(Console& console);

}  // namespace suite
