// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a long-arithmetic problem the way it is written on paper, and the
// answer work under it. Nothing here waits.
#pragma once

#include <span>
#include <string>

#include "lessons/long/column_layout.h"
#include "shell/lesson_state.h"

namespace suite {

// The number rows, top first, each a digit text of layout.digitCount digits.
void drawNumberRow(Lesson& lesson, const ColumnLayout& layout, const std::string& text, int row);
// The row drawn again over itself, digits and commas white, slashes gone.
void redrawNumberRow(Lesson& lesson, const ColumnLayout& layout, const std::string& text, int row);
void drawOperatorSign(Lesson& lesson, const ColumnLayout& layout);
void drawRule(Lesson& lesson, const ColumnLayout& layout);
void drawProblem(Lesson& lesson, const ColumnLayout& layout, std::span<const std::string> rows);

void drawAnswerCursor(Lesson& lesson, const ColumnLayout& layout, int c);
void drawAnswerDigit(Lesson& lesson, const ColumnLayout& layout, int c, int digit);
// After the answer digit of column c; only for columns with commaBefore.
void placeComma(Lesson& lesson, const ColumnLayout& layout, int c);

// The digits of column c (1..D) in every number row turn cyan, and back white.
void highlightColumn(Lesson& lesson, const ColumnLayout& layout, int c);
void restoreColumn(Lesson& lesson, const ColumnLayout& layout, int c);

// The teacher of the problem steps aside for the one with open arms.
void showTeacherPleased(Lesson& lesson, const ColumnLayout& layout);

// Clears the answer row and everything below it across the screen.
void clearAnswerArea(Lesson& lesson, const ColumnLayout& layout);

// Puts the teacher of the problem on, or takes it off again (exclusive-or).
void toggleTeacher(Lesson& lesson, const ColumnLayout& layout);

}  // namespace suite
