// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/facts/subtraction_options.h"

#include <string>

#include "lessons/facts/count_pictures.h"
#include "lessons/facts/fact_places.h"
#include "lessons/facts/work_screen.h"
#include "shell/shell.h"

namespace suite {

namespace {

// Keeps the fact together with the picture chosen for it, so that drawing the rows and taking
// animals away use the same one.
struct Problem {
  Fact fact;
  CountPicture picture;
};

// Runs first in each routine, because the teacher has to be put up anew for every problem.
Problem startProblem(Lesson& lesson, const Fact& fact) {
  const CountPicture picture = countPictureFor(lesson, subtractionPictures, fact.pictureKind);
  putTeacher(lesson, 230, 60);
  return {fact, picture};
}

// "12 - 5 = 7", shown after a wrong answer.
std::string factText(const Fact& fact) { return fact.totalText + " - " + fact.secondText + " = " + fact.firstText; }

// Every message of this lesson, its praise included, shares one place.
void say(Lesson& lesson, std::string_view text) { printAt(lesson, 7, 30, text); }

// TRANSLATORS: beside the teacher, at column 30: at most 10 characters.
constexpr std::string_view subtractPrompt = marked("Subtract!");

// The minuend as a number and as rows of animals; returns where the rows
// start, which the take-away walks from again.
Point showMinuend(Lesson& lesson, const Problem& problem, double pace) {
  const EquationPlaces& line = subtractionLine;
  showNumber(lesson, problem.fact.totalText, line.left.x, line.left.y, shownNumberStep);
  return drawCountRows(lesson, problem.picture, problem.fact.total, subtractionGroup.x, subtractionGroup.y, pace);
}

// The subtrahend is a single stamped digit, so fact.second must lie between 0 and 9. The half
// second lets it be seen before the next step.
void showSubtrahend(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = subtractionLine;
  drawMinus(lesson, line.sign.x, line.sign.y);
  drawDigit(lesson, fact.second, line.right.x, line.right.y);
  pause(lesson, 0.5);
}

// The answer is always one digit, in the ones column.
int typeAnswer(Lesson& lesson, Point cell) {
  drawFactCursor(lesson, cell.x, cell.y);
  const int digit = readDigit(lesson);
  digitTyped(lesson, digit, 0);
  drawDigit(lesson, digit, cell.x, cell.y);
  return digit;
}

// One try: the answer is judged as it is typed.
bool typeAnswerOnce(Lesson& lesson, const Fact& fact, Point cell) {
  problemShown(lesson, {fact.total, fact.second}, subtractionCrossesTen(fact));
  const bool right = typeAnswer(lesson, cell) == fact.first;
  problemJudged(lesson, right);
  return right;
}

}  // namespace

// Asks nothing and neither praises nor scores. The pauses part the three stages: the minuend, the
// taking away, and the result, which has a place of its own instead of the answer cell of the
// other options.
void subtractDemonstration(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = subtractionLine;
  const Problem problem = startProblem(lesson, fact);
  const Point origin = showMinuend(lesson, problem, slowPace);

  pause(lesson, 2);
  showSubtrahend(lesson, fact);
  takeAwayRows(lesson, problem.picture, fact.second, origin, slowPace);

  pause(lesson, 2);
  drawEquals(lesson, line.equals.x, line.equals.y);
  drawDigit(lesson, fact.first, subtractionDemonstrationAnswer.x, subtractionDemonstrationAnswer.y);

  endProblem(lesson, fact);
}

void subtractExamples(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = subtractionLine;
  const Problem problem = startProblem(lesson, fact);
  bool missedOnce = false;
  const Point origin = showMinuend(lesson, problem, quickPace);

  pause(lesson, 2);
  showSubtrahend(lesson, fact);
  say(lesson, tr(subtractPrompt));
  takeAwayRows(lesson, problem.picture, fact.second, origin, quickPace);
  drawEquals(lesson, line.equals.x, line.equals.y);

  problemShown(lesson, {fact.total, fact.second}, subtractionCrossesTen(fact));
  for (;;) {
    if (typeAnswer(lesson, line.answer) == fact.first) {
      problemJudged(lesson, !missedOnce);
      rightAnswer(lesson);
      break;
    }
    if (missedOnce) {
      answerShown(lesson);
      problemJudged(lesson, false);
    } else {
      secondTryGiven(lesson);
    }
    playWrongTune(lesson);
    pause(lesson, 0.5);
    eraseDigitCell(lesson, line.answer.x, line.answer.y);
    if (missedOnce) {
      pause(lesson, 1.5);
      drawDigit(lesson, fact.first, line.answer.x, line.answer.y);
      lesson.console.fillBox(230, 39, 319, 55, 0);
      break;
    }
    missedOnce = true;
    // TRANSLATORS: beside the teacher, at column 30: at most 10 characters, and printed over "Subtract!":
    // at least as long as it.
    say(lesson, tr("Try again!"));
  }

  endProblem(lesson, fact);
}

void subtractDoItYourself(Lesson& lesson, const Fact& fact) {
  const EquationPlaces& line = subtractionLine;
  const Problem problem = startProblem(lesson, fact);
  const Point origin = showMinuend(lesson, problem, quickPace);

  pause(lesson, 0.5);
  showSubtrahend(lesson, fact);
  say(lesson, tr(subtractPrompt));
  takeAwayRows(lesson, problem.picture, fact.second, origin, quickPace);
  drawEquals(lesson, line.equals.x, line.equals.y);

  // A wrong digit stays in the equation line beside the right fact.
  if (typeAnswerOnce(lesson, fact, line.answer)) {
    rightAnswer(lesson);
  } else {
    playWrongTune(lesson);
    say(lesson, factText(fact));
    pause(lesson, 2);
  }

  endProblem(lesson, fact);
}

// No pictures and no banner: the drill is quick because nothing waits but
// the child.
void subtractSpeedDrill(Lesson& lesson, const Fact& fact) {
  const Problem problem = startProblem(lesson, fact);
  const EquationPlaces line = subtractionSpeedLine(static_cast<int>(fact.totalText.size()));
  showNumber(lesson, fact.totalText, line.left.x, line.left.y, shownNumberStep);
  drawMinus(lesson, line.sign.x, line.sign.y);
  drawDigit(lesson, fact.second, line.right.x, line.right.y);
  drawEquals(lesson, line.equals.x, line.equals.y);
  say(lesson, tr(subtractPrompt));

  if (typeAnswerOnce(lesson, fact, line.answer)) {
    rightAnswer(lesson);
  } else {
    playWrongTune(lesson);
    say(lesson, factText(fact));
    pause(lesson, 0.9);
  }

  pause(lesson, 0.5);
  clearWorkArea(lesson, fact.frameTile);
}

}  // namespace suite
