// SPDX-License-Identifier: GPL-3.0-or-later
// The paper way of showing a borrow: the minuend digit struck through with a
// magenta slash and its new value written above it.
#pragma once

#include "lessons/long/column_layout.h"
#include "lessons/long/subtraction_problem.h"
#include "shell/lesson_state.h"

namespace suite {

struct SubtractionWork {
  SubtractionProblem problem;
  ColumnLayout layout;
  // Where the next borrow figure goes: set for each column to that column's
  // text column, lowered by the borrow step to reach the neighbour it lends from.
  int borrowColumnText = 0;
  // Where the messages of the problem start: set by each column's message,
  // kept by the borrow message that follows it in the Demonstration.
  int messageColumn = 0;
};

// The text column whose left pixel is the left edge of column c's digits.
int borrowTextColumnOf(const ColumnLayout& layout, int c);

// A thick slash through the minuend digit under text column t.
void crossOut(Lesson& lesson, const ColumnLayout& layout, int t);

// A borrow by column c, less its message: the new value of column c over its
// digit, the lowered neighbour over the right half of its own, and both
// struck through.
void drawBorrowFigures(Lesson& lesson, SubtractionWork& work, int c);

// A tint recolours a slash touching the digit; this draws it magenta again.
void repairSlash(Lesson& lesson, const SubtractionWork& work, int c);

}  // namespace suite
