// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/addition_options.h"

#include "lessons/facts/count_pictures.h"
#include "lessons/facts/fact_places.h"
#include "lessons/facts/work_screen.h"
#include "shell/shell.h"

namespace suite {

namespace {

CountPicture pictureOf(const Lesson& lesson, const Fact& fact) {
  return countPictureFor(lesson, additionPictures, fact.pictureKind);
}

// A total of 9 asks for one digit and 10 for two; one-digit addends reach 18 at most, so there is
// never a third.
int answerDigits(const Fact& fact) { return static_cast<int>(fact.totalText.size()); }

// Examples with help and Do it yourself show the whole problem before the
// first digit is asked, with no pause but the quick pace of the pictures.
void drawProblem(Lesson& lesson, const Fact& fact) {
  const CountPicture picture = pictureOf(lesson, fact);
  const EquationPlaces& line = additionLine;
  drawDigit(lesson, fact.first, line.left.x, line.left.y);
  drawCountGroup(lesson, picture, fact.first, additionFirstGroup.x, additionFirstGroup.y, quickPace);
  drawPlus(lesson, additionGroupPlus.x, additionGroupPlus.y);
  drawPlus(lesson, line.sign.x, line.sign.y);
  drawDigit(lesson, fact.second, line.right.x, line.right.y);
  drawCountGroup(lesson, picture, fact.second, additionSecondGroup.x, additionSecondGroup.y, quickPace);
  drawEquals(lesson, line.equals.x, line.equals.y);
}

// The column of answer digit i (1 the leftmost): 0 for the ones.
int columnOf(const Fact& fact, int i) { return answerDigits(fact) - i; }

// One try per digit and no word until all of them are typed; true when any
// typed digit was wrong.
bool typeAnswer(Lesson& lesson, const Fact& fact, Point start) {
  problemShown(lesson, {fact.first, fact.second}, additionCrossesTen(fact));
  bool anyDigitWrong = false;
  int answerX = start.x;
  for (int i = 1; i <= answerDigits(fact); ++i) {
    drawFactCursor(lesson, answerX, start.y);
    const int digit = readDigit(lesson);
    digitTyped(lesson, digit, columnOf(fact, i));
    drawDigit(lesson, digit, answerX, start.y);
    if (digit != expectedDigit(fact, i)) anyDigitWrong = true;
    answerX += typedAnswerStep;
  }
  problemJudged(lesson, !anyDigitWrong);
  return anyDigitWrong;
}

void sayNotQuite(Lesson& lesson) {
  // TRANSLATORS: beside the teacher, "Not" at column 36 above "quite!" at column 35: at most 5 and 6
  // characters. "quite!" is printed over "Add!": at least as long as it, or "Add!"'s tail stays.
  printAt(lesson, 7, 36, tr("Not"));
  printAt(lesson, 8, 35, tr("quite!"));
}

}  // namespace

void addDemonstration(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = additionLine;
  const CountPicture picture = pictureOf(lesson, fact);
  putTeacher(lesson, 245, 60);
  // TRANSLATORS: beside the teacher, at column 34 in the demonstration and 35 in the examples: at most 6
  // characters.
  printAt(lesson, 7, 34, tr("Count!"));

  drawDigit(lesson, fact.first, line.left.x, line.left.y);
  pause(lesson, 0.5);
  drawCountGroup(lesson, picture, fact.first, additionFirstGroup.x, additionFirstGroup.y, slowPace);

  pause(lesson, 2);
  drawPlus(lesson, additionGroupPlus.x, additionGroupPlus.y);
  drawPlus(lesson, line.sign.x, line.sign.y);
  drawDigit(lesson, fact.second, line.right.x, line.right.y);
  pause(lesson, 0.5);
  drawCountGroup(lesson, picture, fact.second, additionSecondGroup.x, additionSecondGroup.y, slowPace);

  pause(lesson, 2);
  drawEquals(lesson, line.equals.x, line.equals.y);
  showNumber(lesson, fact.totalText, line.answer.x, line.answer.y, shownNumberStep);

  endProblem(lesson, fact);
}

void addExamples(Lesson& lesson, const Fact& fact) {
  const int y = additionLine.answer.y;
  bool missedOnce = false;
  putTeacher(lesson, 245, 60);
  drawProblem(lesson, fact);

  int answerX = additionLine.answer.x;
  // TRANSLATORS: beside the teacher, at column 35: at most 6 characters.
  printAt(lesson, 7, 35, tr("Add!"));
  problemShown(lesson, {fact.first, fact.second}, additionCrossesTen(fact));
  bool anyMiss = false;
  for (int i = 1; i <= answerDigits(fact); ++i) {
    if (i == 2 && missedOnce) {
      missedOnce = false;
      printAt(lesson, 7, 35, tr("Count!"));
    }
    for (;;) {
      drawFactCursor(lesson, answerX, y);
      const int digit = readDigit(lesson);
      digitTyped(lesson, digit, columnOf(fact, i));
      drawDigit(lesson, digit, answerX, y);
      const bool right = digit == expectedDigit(fact, i);
      if (!right) {
        anyMiss = true;
        if (missedOnce)
          answerShown(lesson);
        else
          secondTryGiven(lesson);
      }
      // The last digit settled: right, or shown after its second miss.
      if ((right || missedOnce) && i == answerDigits(fact)) problemJudged(lesson, !anyMiss);
      if (right) break;

      pause(lesson, 0.5);
      eraseDigitCell(lesson, answerX, y);
      if (missedOnce) {
        pause(lesson, 1.5);
        drawDigit(lesson, expectedDigit(fact, i), answerX, y);
        break;
      }
      missedOnce = true;
      // TRANSLATORS: beside the teacher, "Try" at column 36 above "again!" at column 35: at most 5 and 6
      // characters. "again!" is printed over "Add!": at least as long as it, or "Add!"'s tail stays.
      printAt(lesson, 6, 36, tr("Try"));
      printAt(lesson, 7, 35, tr("again!"));
    }
    lesson.console.fillBox(246, 39, 319, 55, 0);
    answerX += helpedAnswerStep;
  }

  endProblem(lesson, fact);
}

void addDoItYourself(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = additionLine;
  putTeacher(lesson, 245, 70);
  drawProblem(lesson, fact);

  printAt(lesson, 8, 35, tr("Add!"));
  const bool anyDigitWrong = typeAnswer(lesson, fact, line.answer);
  if (!anyDigitWrong) {
    rightAnswer(lesson);
  } else {
    pause(lesson, 1.5);
    playWrongTune(lesson);
    sayNotQuite(lesson);
    pause(lesson, 1);
    lesson.console.fillBox(160, 150, 190, 163, 0);
    showNumber(lesson, fact.totalText, line.answer.x, line.answer.y, correctedStep);
    pause(lesson, 2);
  }
  // After a right answer this sounds the right tune a second time.
  playRightTune(lesson);

  endProblem(lesson, fact);
}

// No pictures and no banner: the drill is quick because nothing waits but
// the child.
void addSpeedDrill(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = additionSpeedLine;
  putTeacher(lesson, 245, 70);
  drawDigit(lesson, fact.first, line.left.x, line.left.y);
  drawPlus(lesson, line.sign.x, line.sign.y);
  drawDigit(lesson, fact.second, line.right.x, line.right.y);
  drawEquals(lesson, line.equals.x, line.equals.y);

  printAt(lesson, 8, 35, tr("Add!"));
  const bool anyDigitWrong = typeAnswer(lesson, fact, line.answer);
  if (!anyDigitWrong) {
    rightAnswer(lesson);
  } else {
    playWrongTune(lesson);
    sayNotQuite(lesson);
    pause(lesson, 0.7);
    const int answerEnd = line.answer.x + typedAnswerStep * answerDigits(fact);
    lesson.console.fillBox(line.answer.x, 88, answerEnd, 103, 0);
    showNumber(lesson, fact.totalText, 150, 90, correctedStep);
    pause(lesson, 2);
  }

  clearWorkAreaKeepBand(lesson);
}

}  // namespace suite
