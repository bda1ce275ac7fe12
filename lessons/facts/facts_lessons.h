// The two facts lessons: their profiles, their routines and the programs.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonProfile pivolenProfile;  // addition facts
extern const LessonProfile pivostaProfile;  // subtraction facts
extern const LessonRoutines pivolenRoutines;
extern const LessonRoutines pivostaRoutines;

void runPivolen(Console& console);
void runPivosta(Console& console);

}  // namespace suite
