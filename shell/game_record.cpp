// SPDX-License-Identifier: GPL-3.0-or-later
// The game as the adult's record keeps it, handed to the platform once the
// child has the report in front of them, or once its result is final when the
// suite ends before the report.
#include <cctype>
#include <cmath>

#include "platform/screen_text.h"
#include "shell/lesson_profile.h"
#include "shell/shell.h"

namespace suite {

namespace {

std::optional<int> askedSize(int value) { return value > 0 ? std::optional<int>(value) : std::nullopt; }

bool worthKeeping(const LessonState& state) { return state.tryCount != 0 || !state.problems.empty(); }

}  // namespace

int percentRight(const LessonState& state) {
  // 100 x right first, so that an exact half such as 12.5 is exact in floating
  // point too and always rounds up.
  return state.tryCount != 0 ? static_cast<int>(std::lround(100.0 * state.rightCount / state.tryCount)) : 0;
}

void keepGame(Lesson& lesson) {
  LessonState& state = lesson.state;
  if (state.gameKept || !worthKeeping(state)) return;
  state.gameKept = true;
  GameResult result;
  // The names as typed, in UTF-8 as every file of the record is ("Jörg").
  result.firstName = utf8OfPcText(state.firstName);
  result.lastName = utf8OfPcText(state.lastName);
  for (const char c : lesson.profile.programName)
    result.lesson += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  result.option = state.option;
  // The way of working by its English name, the same in every language, as a lesson is by its program.
  if (state.option >= 1 && state.option <= 4) result.optionName = lesson.profile.optionNames[state.option - 1];
  result.digits = askedSize(state.digitCount);
  result.numbers = askedSize(state.addendCount);
  result.asked = state.problemCount;
  result.tried = state.tryCount;
  result.right = state.rightCount;
  if (state.tryCount != 0) result.percent = percentRight(state);
  result.leftByEsc = state.leftByEsc;
  // A game played across midnight began on the day before.
  result.secondsPlayed =
      std::fmod(lesson.console.platform().timeOfDay() - state.gameBegan + secondsPerDay, secondsPerDay);
  result.problems = state.problems;
  lesson.console.platform().keepResult(result);
}

void keepGameIfFinal(Lesson& lesson) {
  const LessonState& state = lesson.state;
  if (state.problemCount > 0 && state.problemsJudged >= state.problemCount) keepGame(lesson);
}

}  // namespace suite
