// The two long-arithmetic lessons as the shell runs them.
#pragma once

#include "shell/lesson_profile.h"

namespace suite {

extern const LessonRoutines tambelRoutines;  // long addition
extern const LessonRoutines tamsikRoutines;  // long subtraction

}  // namespace suite
