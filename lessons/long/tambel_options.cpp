// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/tambel_options.h"

#include <array>
#include <string>

#include "lessons/long/column_display.h"
#include "lessons/long/digits.h"
#include "lessons/long/game_steps.h"
#include "lessons/long/long_texts.h"
#include "shell/shell.h"

namespace suite::tambel {

namespace {

struct AdditionWork {
  AdditionProblem problem;
  ColumnLayout layout;
};

// The layout is sized from the lesson state but filled from the problem, so the problem must have
// been generated with the same digit and addend counts.
AdditionWork startProblem(Lesson& lesson, const AdditionProblem& problem) {
  const LessonState& s = lesson.state;
  AdditionWork work{problem, additionLayout(s.digitCount, s.addendCount, s.option)};
  drawProblem(lesson, work.layout, work.problem.addendTexts);
  return work;
}

std::string addMessage(const Lesson& lesson, const AdditionProblem& problem, int c) {
  // TRANSLATORS: a message of the long lessons, ending before column 36 of its row in the demonstration:
  // at most 34 characters with the longest column's name.
  return filled(tr("Add the {1} column."), {lesson.state.tables.columnNames[problem.digitCount - c]});
}

std::string carryMessage(const AdditionProblem& problem, int c) {
  // TRANSLATORS: a message of the long lessons, ending before column 32 of its row in the demonstration:
  // at most 29 characters with {1}, the number carried (1 to 3).
  return filled(tr("Carry the {1}."), {problem.carryTexts[c - 1]});
}

std::string correctAnswerMessage(const AdditionProblem& problem) {
  // TRANSLATORS: {1} is the answer, as 123,456.
  return filled(tr("The correct answer is {1}."), {commaText(problem.sumText)});
}

// Does not blank the row, so a longer message already there would show around the new one; callers
// blank it first.
void printAtColumn(Lesson& lesson, const AdditionWork& work, int column, const std::string& text) {
  lesson.console.moveCursor(work.layout.messageRow, column);
  lesson.console.printLine(text);
}

// The message row blanked, and the text where blankLine leaves the cursor.
void printAfterBlank(Lesson& lesson, const AdditionWork& work, const std::string& text) {
  blankLine(lesson, work.layout.messageRow);
  lesson.console.printLine(text);
}

void printCarryOutOf(Lesson& lesson, const AdditionWork& work, int c) {
  lesson.console.moveCursor(work.layout.carryRow, carryTextColumn(work.layout, c - 1));
  lesson.console.printLine(work.problem.carryTexts[c - 1]);
}

// Column 0 carries nowhere, and the test on c keeps the index from becoming -1.
bool carriesOut(const AdditionProblem& problem, int c) { return c >= 1 && problem.carries[c - 1] != 0; }

bool takesComma(const AdditionWork& work, int c) { return c >= 1 && commaBefore(work.layout, c); }

// For the record: column c's place, 0 for the ones.
int placeOf(const AdditionProblem& problem, int c) { return problem.digitCount - c; }

// The teacher reaches below the answer row. Taken off before the clear and
// put back after it, the picture stays whole; cut, it would later leave its
// feet behind when the pointing teacher is taken away.
void clearAnswer(Lesson& lesson, const AdditionWork& work) {
  toggleTeacher(lesson, work.layout);
  clearAnswerArea(lesson, work.layout);
  toggleTeacher(lesson, work.layout);
}

}  // namespace

void playDemonstration(Lesson& lesson, const AdditionProblem& problem) {
  const AdditionWork work = startProblem(lesson, problem);
  const AdditionProblem& p = work.problem;
  for (int c : answerColumns(p)) {
    const std::string message = addMessage(lesson, p, c);
    blankLine(lesson, work.layout.messageRow);
    printAtColumn(lesson, work, 36 - static_cast<int>(message.size()), message);
    if (c >= 1) highlightColumn(lesson, work.layout, c);
    pause(lesson);
    drawAnswerDigit(lesson, work.layout, c, answerDigit(p, c));
    if (carriesOut(p, c)) {
      const std::string carry = carryMessage(p, c);
      blankLine(lesson, work.layout.messageRow);
      printAtColumn(lesson, work, 32 - static_cast<int>(carry.size()), carry);
      printCarryOutOf(lesson, work, c);
      pauseHalf(lesson);
    }
    pause(lesson);
    if (takesComma(work, c)) {
      blankLine(lesson, work.layout.messageRow);
      printAtColumn(lesson, work, 20, std::string(tr(commaMessage)));
      pauseHalf(lesson);
      placeComma(lesson, work.layout, c);
    }
    if (c >= 1) restoreColumn(lesson, work.layout, c);
    pause(lesson);
    clearFromRow(lesson, 22);
  }
  showTeacherPleased(lesson, work.layout);
  endProblem(lesson);
}

void playExamplesWithHelp(Lesson& lesson, const AdditionProblem& problem) {
  const AdditionWork work = startProblem(lesson, problem);
  const AdditionProblem& p = work.problem;
  problemShown(lesson, p.addends);
  const std::vector<int> columns = answerColumns(p);
  for (int c : columns) {
    std::string explanationText;
    printAfterBlank(lesson, work, addMessage(lesson, p, c));
    if (c >= 1) {
      highlightColumn(lesson, work.layout, c);
      explanationText = std::to_string(digitAt(p.addendTexts[0], c));
      for (std::size_t i = 1; i < p.addendTexts.size(); ++i)
        explanationText += " + " + std::to_string(digitAt(p.addendTexts[i], c));
    }
    drawAnswerCursor(lesson, work.layout, c);
    const int digit = readDigit(lesson);
    const bool wrong = digit != answerDigit(p, c);
    helpedDigitTyped(lesson, digit, placeOf(p, c), wrong, c == columns.back());
    if (wrong) {
      if (p.carries[c] != 0) explanationText += " + " + p.carryTexts[c];
      if (c >= 1) {
        explanationText += " = " + std::to_string(p.columnSums[c]);
        lesson.console.moveCursor(22, 2);
        lesson.console.printLine(explanationText);
        pause(lesson);
      }
    }
    drawAnswerDigit(lesson, work.layout, c, answerDigit(p, c));
    if (carriesOut(p, c)) {
      printAfterBlank(lesson, work, carryMessage(p, c));
      pauseHalf(lesson);
      printCarryOutOf(lesson, work, c);
      pauseHalf(lesson);
    }
    if (takesComma(work, c)) {
      printAfterBlank(lesson, work, std::string(tr(commaMessage)));
      pauseHalf(lesson);
      placeComma(lesson, work.layout, c);
    }
    if (c >= 1) restoreColumn(lesson, work.layout, c);
    // Every column with digits, and column 0 after a wrong digit: its
    // explanation holds the carry alone and is never printed.
    if (!explanationText.empty()) pause(lesson);
    clearFromRow(lesson, 22);
  }
  showTeacherPleased(lesson, work.layout);
  endProblem(lesson);
}

void playStepByStep(Lesson& lesson, const AdditionProblem& problem) {
  bool wrongDigitTyped = false;
  const AdditionWork work = startProblem(lesson, problem);
  const AdditionProblem& p = work.problem;
  problemShown(lesson, p.addends);
  const std::vector<int> columns = answerColumns(p);
  for (std::size_t i = 0; i < columns.size();) {
    const int c = columns[i];
    printAfterBlank(lesson, work, addMessage(lesson, p, c));
    if (c >= 1) highlightColumn(lesson, work.layout, c);
    drawAnswerCursor(lesson, work.layout, c);
    const std::optional<int> digit = readDigitOrEsc(lesson);
    if (!digit) {
      answerRestarted(lesson);
      // ESC starts the answer again, as in Answers only and in TAMSIK's
      // step-by-step problems; no digit is made up for it.
      wrongDigitTyped = false;
      clearAnswer(lesson, work);
      if (c >= 1) restoreColumn(lesson, work.layout, c);
      i = 0;
      continue;
    }
    digitTyped(lesson, *digit, placeOf(p, c));
    if (*digit != answerDigit(p, c)) wrongDigitTyped = true;
    drawAnswerDigit(lesson, work.layout, c, *digit);
    if (p.digitCount > 3) {
      clearFromRow(lesson, 22);
      if (takesComma(work, c)) {
        lesson.console.moveCursor(22, 2);
        // TRANSLATORS: at column 2 of a row of its own: at most 39 characters.
        lesson.console.printLine(tr("I'll put in the comma."));
        placeComma(lesson, work.layout, c);
      }
    }
    if (c >= 1) restoreColumn(lesson, work.layout, c);
    ++i;
  }
  problemJudged(lesson, !wrongDigitTyped);
  if (!wrongDigitTyped) {
    praiseRightAnswer(lesson, work.layout);
  } else {
    playWrongTune(lesson);
    printAfterBlank(lesson, work, correctAnswerMessage(p));
  }
  endProblem(lesson);
}

void playAnswersOnly(Lesson& lesson, const AdditionProblem& problem) {
  const AdditionWork work = startProblem(lesson, problem);
  const AdditionProblem& p = work.problem;
  std::string typedAnswer;
  problemShown(lesson, p.addends);
  for (int c = p.digitCount;;) {
    showEscHint(lesson);
    if (c == 0 && static_cast<int>(p.sumText.size()) == p.digitCount) break;
    drawAnswerCursor(lesson, work.layout, c);
    const std::optional<int> digit = readDigitOrEsc(lesson);
    if (!digit) {
      answerRestarted(lesson);
      clearAnswer(lesson, work);
      typedAnswer.clear();
      c = p.digitCount;
      continue;
    }
    digitTyped(lesson, *digit, placeOf(p, c));
    typedAnswer.insert(0, std::to_string(*digit));
    drawAnswerDigit(lesson, work.layout, c, *digit);
    if (takesComma(work, c)) placeComma(lesson, work.layout, c);
    if (c == 0) break;
    --c;
  }
  problemJudged(lesson, typedAnswer == p.sumText);
  if (typedAnswer == p.sumText) {
    praiseRightAnswer(lesson, work.layout);
  } else {
    printAfterBlank(lesson, work, correctAnswerMessage(p));
    playWrongTune(lesson);
  }
  clearFromRow(lesson, 21);
  endProblem(lesson);
}

}  // namespace suite::tambel
