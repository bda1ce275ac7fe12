// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/tamsik_options.h"

#include <array>
#include <string>

#include "lessons/long/borrow_marks.h"
#include "lessons/long/column_display.h"
#include "lessons/long/digits.h"
#include "lessons/long/game_steps.h"
#include "lessons/long/long_texts.h"
#include "shell/shell.h"

namespace suite::tamsik {

namespace {

void blankMessageRow(Lesson& lesson, const SubtractionWork& work) {
  lesson.console.moveCursor(work.layout.messageRow, 1);
  lesson.console.printLine(blankRow);
}

void printAtMessageColumn(Lesson& lesson, const SubtractionWork& work, std::string_view message) {
  lesson.console.moveCursor(work.layout.messageRow, work.messageColumn);
  lesson.console.printLine(message);
}

// Every message ends in column 36.
void showMessage(Lesson& lesson, SubtractionWork& work, std::string_view message) {
  work.messageColumn = 37 - static_cast<int>(message.size());
  blankMessageRow(lesson, work);
  printAtMessageColumn(lesson, work, message);
}

std::string columnMessage(const Lesson& lesson, const SubtractionProblem& problem, int c) {
  // TRANSLATORS: a message of the long lessons, ending in column 36: at most 36 characters with the column's name.
  return filled(tr("Subtract the {1} column."), {lesson.state.tables.columnNames[problem.digitCount - c]});
}

std::string borrowMessage(const Lesson& lesson, const SubtractionProblem& problem, int c) {
  // TRANSLATORS: a message of the long lessons, ending in column 36: at most 36 characters with the column's name.
  // The demonstration prints it from where the column's "Subtract the {1} column." began, over it: never
  // longer than that message for the column to its right, or it runs past column 36.
  return filled(tr("Borrow from the {1}."), {lesson.state.tables.borrowColumnNames[problem.digitCount - c + 1]});
}

std::string correctAnswerMessage(const SubtractionProblem& problem) {
  // TRANSLATORS: a message of the long lessons, ending in column 36: {1} is the answer, as 12,345.
  return filled(tr("The correct answer is {1}."), {commaText(problem.differenceText)});
}

// The start of every column in options 1-3. The slash goes on again after
// the highlight, which has just tinted it cyan with the digit.
void beginColumn(Lesson& lesson, SubtractionWork& work, int c) {
  work.borrowColumnText = borrowTextColumnOf(work.layout, c);
  showMessage(lesson, work, columnMessage(lesson, work.problem, c));
  highlightColumn(lesson, work.layout, c);
  if (crossedOut(work.problem, c)) crossOut(lesson, work.layout, work.borrowColumnText);
}

void endColumn(Lesson& lesson, const SubtractionWork& work, int c) {
  restoreColumn(lesson, work.layout, c);
  repairSlash(lesson, work, c);
}

// ESC while a digit is awaited in options 3 and 4: the same problem, worked
// again from the ones column on a clean answer row. Redrawing the digits
// wipes the slashes and the highlight; the commas in the rows stay as they are.
// The teacher reaches into both the answer area and the carry row; taken off
// first and put back last, the picture stays whole, where a cut one would
// leave pieces behind when it is taken away at the end of the problem.
void restartAnswer(Lesson& lesson, const SubtractionWork& work) {
  const SubtractionProblem& p = work.problem;
  toggleTeacher(lesson, work.layout);
  clearAnswerArea(lesson, work.layout);
  lesson.console.moveCursor(work.layout.carryRow, 1);
  lesson.console.printLine(blankRow);
  redrawNumberRow(lesson, work.layout, p.minuendText, 1);
  redrawNumberRow(lesson, work.layout, p.subtrahendText, 2);
  toggleTeacher(lesson, work.layout);
}

SubtractionWork startProblem(Lesson& lesson, const SubtractionProblem& problem) {
  SubtractionWork work{problem, subtractionLayout(lesson.state.digitCount)};
  drawProblem(lesson, work.layout, std::array<std::string, 2>{problem.minuendText, problem.subtrahendText});
  problemShown(lesson, {problem.minuend, problem.subtrahend});
  return work;
}

// For the record: column c's place, 0 for the ones.
int placeOf(const SubtractionProblem& problem, int c) { return problem.digitCount - c; }

// Before the thousands column the child is told about the comma, which then appears.
void noticeComma(Lesson& lesson, SubtractionWork& work, int c) {
  if (!commaBefore(work.layout, c)) return;
  showMessage(lesson, work, std::string(tr(commaMessage)));
  pauseHalf(lesson);
  placeComma(lesson, work.layout, c);
}

}  // namespace

void playDemonstration(Lesson& lesson, const SubtractionProblem& problem) {
  SubtractionWork work = startProblem(lesson, problem);
  const SubtractionProblem& p = work.problem;
  for (int c = p.digitCount; c >= 1; --c) {
    beginColumn(lesson, work, c);
    if (borrows(p, c)) {
      pause(lesson);
      // Not recomputed: the borrow message starts where the column message did.
      blankMessageRow(lesson, work);
      printAtMessageColumn(lesson, work, borrowMessage(lesson, p, c));
      pauseHalf(lesson);
      drawBorrowFigures(lesson, work, c);
    }
    pause(lesson);
    drawAnswerDigit(lesson, work.layout, c, answerDigit(p, c));
    pause(lesson);
    noticeComma(lesson, work, c);
    endColumn(lesson, work, c);
    pause(lesson);
    clearFromRow(lesson, 22);
  }
  showTeacherPleased(lesson, work.layout);
  endProblem(lesson);
}

void playExamplesWithHelp(Lesson& lesson, const SubtractionProblem& problem) {
  SubtractionWork work = startProblem(lesson, problem);
  const SubtractionProblem& p = work.problem;
  for (int c = p.digitCount; c >= 1; --c) {
    beginColumn(lesson, work, c);
    if (borrows(p, c)) {
      pause(lesson);
      showMessage(lesson, work, borrowMessage(lesson, p, c));
      pauseHalf(lesson);
      drawBorrowFigures(lesson, work, c);
    }
    drawAnswerCursor(lesson, work.layout, c);
    const int digit = readDigit(lesson);
    const bool wrong = digit != answerDigit(p, c);
    // Column 1, the highest, comes last.
    helpedDigitTyped(lesson, digit, placeOf(p, c), wrong, c == 1);
    if (wrong) {
      lesson.console.moveCursor(22, 2);
      lesson.console.printLine(p.workingTexts[c] + " - " + std::to_string(subtrahendDigit(p, c)) + " = " +
                               std::to_string(answerDigit(p, c)));
      pause(lesson);
    }
    drawAnswerDigit(lesson, work.layout, c, answerDigit(p, c));
    noticeComma(lesson, work, c);
    endColumn(lesson, work, c);
    pause(lesson);
    clearFromRow(lesson, 22);
  }
  showTeacherPleased(lesson, work.layout);
  endProblem(lesson);
}

void playStepByStep(Lesson& lesson, const SubtractionProblem& problem) {
  SubtractionWork work = startProblem(lesson, problem);
  const SubtractionProblem& p = work.problem;
  bool wrongDigitTyped = false;
  for (int c = p.digitCount; c >= 1;) {
    beginColumn(lesson, work, c);
    if (borrows(p, c)) {
      showMessage(lesson, work, borrowMessage(lesson, p, c));
      drawBorrowFigures(lesson, work, c);
    }
    drawAnswerCursor(lesson, work.layout, c);
    const std::optional<int> digit = readDigitOrEsc(lesson);
    if (!digit) {
      answerRestarted(lesson);
      wrongDigitTyped = false;
      restartAnswer(lesson, work);
      c = p.digitCount;
      continue;
    }
    digitTyped(lesson, *digit, placeOf(p, c));
    drawAnswerDigit(lesson, work.layout, c, *digit);
    if (*digit != answerDigit(p, c)) wrongDigitTyped = true;
    noticeComma(lesson, work, c);
    endColumn(lesson, work, c);
    clearFromRow(lesson, 22);
    --c;
  }
  problemJudged(lesson, !wrongDigitTyped);
  if (!wrongDigitTyped) {
    praiseRightAnswer(lesson, work.layout, work.messageColumn);
  } else {
    playWrongTune(lesson);
    showMessage(lesson, work, correctAnswerMessage(p));
  }
  endProblem(lesson);
}

void playAnswersOnly(Lesson& lesson, const SubtractionProblem& problem) {
  SubtractionWork work = startProblem(lesson, problem);
  const SubtractionProblem& p = work.problem;
  bool wrongDigitTyped = false;
  for (int c = p.digitCount; c >= 1;) {
    work.messageColumn = 20;
    highlightColumn(lesson, work.layout, c);
    drawAnswerCursor(lesson, work.layout, c);
    const std::optional<int> digit = readDigitOrEsc(lesson);
    // Takes away the comma notice of the column before.
    blankMessageRow(lesson, work);
    lesson.console.moveCursor(work.layout.messageRow, 20);
    if (!digit) {
      answerRestarted(lesson);
      wrongDigitTyped = false;
      restartAnswer(lesson, work);
      c = p.digitCount;
      continue;
    }
    digitTyped(lesson, *digit, placeOf(p, c));
    drawAnswerDigit(lesson, work.layout, c, *digit);
    if (*digit != answerDigit(p, c)) wrongDigitTyped = true;
    if (commaBefore(work.layout, c)) {
      blankMessageRow(lesson, work);
      printAtMessageColumn(lesson, work, tr(commaMessage));
      placeComma(lesson, work.layout, c);
    }
    restoreColumn(lesson, work.layout, c);
    clearFromRow(lesson, 22);
    --c;
  }
  problemJudged(lesson, !wrongDigitTyped);
  if (!wrongDigitTyped) {
    praiseRightAnswer(lesson, work.layout, work.messageColumn);
  } else {
    playWrongTune(lesson);
    lesson.console.moveCursor(20, 2);
    lesson.console.printLine(correctAnswerMessage(p));
  }
  endProblem(lesson);
}

}  // namespace suite::tamsik
