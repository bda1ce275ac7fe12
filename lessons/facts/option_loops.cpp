/*
 * Runs the table entry for the chosen option, option 1 being entry 0, and does nothing for numbers
 * outside 1 to 4.
 */
#include "lessons/facts/option_loops.h"

namespace suite {

void runOption(Lesson& lesson, const OptionLoops& loops) {
  const int option = lesson.state.option;
  if (option < 1 || option > 4) return;
  const RandomFraction random = [&lesson] { return lesson.console.randomFraction(); };
  loops[static_cast<std::size_t>(option - 1)](lesson, random);
}

}  // namespace suite
