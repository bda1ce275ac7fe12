// The two facts lessons as the shell runs them.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonRoutines pivolenRoutines;
extern const LessonRoutines pivostaRoutines;

}  // namespace suite
