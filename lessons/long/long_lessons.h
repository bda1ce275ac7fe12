// The two long-arithmetic lessons: their profiles, their routines and the programs.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonProfile tambelProfile;  // long addition
extern const LessonProfile tamsikProfile;  // long subtraction
extern const LessonRoutines tambelRoutines;
extern const LessonRoutines tamsikRoutines;

void runTambel(Console& console);
void runTamsik(Console& console);

}  // namespace suite
