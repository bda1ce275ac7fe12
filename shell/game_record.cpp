// The game as the adult's record keeps it, handed to the platform once the
// child has the report in front of them.
#include <cctype>
#include <cmath>

#include "shell/lesson_profile.h"
#include "shell/shell.h"

namespace suite {

namespace {

std::optional<int> askedSize(int value) { return value > 0 ? std::optional<int>(value) : std::nullopt; }

}  // namespace

void keepGame(Lesson& lesson, int percent) {
  const LessonState& state = lesson.state;
  GameResult result;
  result.firstName = state.firstName;
  result.lastName = state.lastName;
  for (const char c : lesson.profile.programName)
    result.lesson += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  result.option = state.option;
  if (state.option >= 1 && state.option <= 4) result.optionName = state.tables.optionNames[state.option - 1];
  result.digits = askedSize(state.digitCount);
  result.numbers = askedSize(state.addendCount);
  result.asked = state.problemCount;
  result.tried = state.tryCount;
  result.right = state.rightCount;
  result.percent = percent;
  result.leftByEsc = state.leftByEsc;
  // A game played across midnight began on the day before.
  result.secondsPlayed =
      std::fmod(lesson.console.platform().timeOfDay() - state.gameBegan + secondsPerDay, secondsPerDay);
  lesson.console.platform().keepResult(result);
}

}  // namespace suite
