// SPDX-License-Identifier: GPL-3.0-or-later
// The small steps every facts loop is written in: the equation line (large
// white digits and drawn signs, in colour 3), a message at its place, and the
// end of a problem.
#pragma once

#include <string_view>

#include "console/console.h"
#include "lessons/facts/fact.h"
#include "shell/lesson_state.h"

namespace suite {

void showNumber(Lesson& lesson, std::string_view text, int x, int y, int step);
void drawPlus(Lesson& lesson, int x, int y);
void drawMinus(Lesson& lesson, int x, int y);
void drawEquals(Lesson& lesson, int x, int y);
// The underline of the digit cell at (x, y), drawn while a digit is awaited.
void drawFactCursor(Lesson& lesson, int x, int y);
// Removes a typed digit and the cursor under it.
void eraseDigitCell(Lesson& lesson, int x, int y);

void printAt(Lesson& lesson, int row, int column, std::string_view text);

// SPACE at the banner (ESC abandons the game there), then the work area
// cleared with the band in the problem's pattern.
void endProblem(Lesson& lesson, const Fact& fact);

// An option's routine as the shell runs it: each fact drawn at random as it
// begins, said as the lesson asks it, then worked by the option.
template <void (*work)(Lesson&, const Fact&), std::string (*words)(const Fact&)>
void poseAndWork(Lesson& lesson) {
  const Fact fact = generateFact([&lesson] { return lesson.console.randomFraction(); });
  lesson.console.say(words(fact));
  work(lesson, fact);
}

}  // namespace suite
