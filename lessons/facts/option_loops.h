// The facts lessons run the loop of the chosen option once, for the whole game.
#pragma once

#include <array>

#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

using OptionLoop = void (*)(Lesson&, const RandomFraction&);
using OptionLoops = std::array<OptionLoop, 4>;  // options 1-4

void runOption(Lesson& lesson, const OptionLoops& loops);

}  // namespace suite
