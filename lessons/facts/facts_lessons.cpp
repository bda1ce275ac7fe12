/*
 * Connects the two facts lessons to their ways of working. Each lesson has its own table of four
 * routines, and both go through runOption, which picks one by the option in the lesson's state.
 */
#include "lessons/facts/facts_lessons.h"

#include <array>

#include "lessons/facts/addition_options.h"
#include "lessons/facts/subtraction_options.h"

namespace suite {

namespace {

using OptionLoop = void (*)(Lesson&, RandomSource&);
using OptionLoops = std::array<OptionLoop, 4>;  // options 1-4

constexpr OptionLoops additionLoops{addDemonstration, addExamples, addDoItYourself, addSpeedDrill};
constexpr OptionLoops subtractionLoops{subtractDemonstration, subtractExamples, subtractDoItYourself,
                                       subtractSpeedDrill};

void runOption(Lesson& lesson, const OptionLoops& loops) {
  const int option = lesson.state.option;
  // Any other option returns before the table is indexed; option 4 uses entry 3.
  if (option < 1 || option > 4) return;
  // Lives only for this call, so a routine must not keep a reference to it.
  ConsoleRandom random(lesson.console);
  loops[static_cast<std::size_t>(option - 1)](lesson, random);
}

void runAdditionOption(Lesson& lesson) { runOption(lesson, additionLoops); }
void runSubtractionOption(Lesson& lesson) { runOption(lesson, subtractionLoops); }

}  // namespace

const LessonRoutines pivolenRoutines{nullptr, runAdditionOption};
const LessonRoutines pivostaRoutines{nullptr, runSubtractionOption};

}  // namespace suite
