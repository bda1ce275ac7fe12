// SPDX-License-Identifier: GPL-3.0-or-later
// Each problem of a way of working that asks for answers, as the child works
// it, for the adult's record: the lessons tell what is shown, typed and
// judged; the game hands the list over with its result.
#include <cmath>

#include "shell/shell.h"

namespace suite {

namespace {

// Demonstration asks for nothing.
bool asksAnswers(const LessonState& state) { return state.option >= 2 && state.option <= 4; }

// The problem being worked, if any.
ProblemResult* current(Lesson& lesson) {
  LessonState& state = lesson.state;
  return asksAnswers(state) && !state.problems.empty() ? &state.problems.back() : nullptr;
}

double secondsSinceShown(Lesson& lesson) {
  return std::fmod(lesson.console.platform().timeOfDay() - lesson.state.problemShownAt + secondsPerDay, secondsPerDay);
}

void keyPressed(Lesson& lesson, TypedKey key) {
  if (ProblemResult* problem = current(lesson)) {
    problem->typed.push_back(key);
    problem->seconds = secondsSinceShown(lesson);
  }
}

}  // namespace

void problemShown(Lesson& lesson, std::vector<int> numbers, std::optional<bool> crossesTen) {
  LessonState& state = lesson.state;
  if (!asksAnswers(state)) return;
  ProblemResult problem;
  problem.numbers = std::move(numbers);
  problem.crossesTen = crossesTen;
  problem.longOperation = lesson.profile.longOperation;
  state.problems.push_back(std::move(problem));
  state.problemShownAt = lesson.console.platform().timeOfDay();
}

void digitTyped(Lesson& lesson, int digit, int column) { keyPressed(lesson, TypedKey{digit, column}); }

void answerRestarted(Lesson& lesson) { keyPressed(lesson, TypedKey{}); }

void secondTryGiven(Lesson& lesson) {
  if (ProblemResult* problem = current(lesson)) problem->secondTry = true;
}

void answerShown(Lesson& lesson) {
  if (ProblemResult* problem = current(lesson)) problem->shownAnswer = true;
}

void problemJudged(Lesson& lesson, bool right) {
  if (ProblemResult* problem = current(lesson)) {
    problem->right = right;
    lesson.state.problemsJudged += 1;
  }
}

void helpedDigitTyped(Lesson& lesson, int digit, int column, bool wrong, bool lastColumn) {
  digitTyped(lesson, digit, column);
  if (wrong) answerShown(lesson);
  if (const ProblemResult* problem = current(lesson); problem && lastColumn)
    problemJudged(lesson, !problem->shownAnswer);
}

}  // namespace suite
