// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/kept_game.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace suite {

namespace {

// The digit last typed in each column since the last ESC, the highest column first.
using DigitsLeft = std::map<int, int, std::greater<>>;

DigitsLeft digitsLeft(const ProblemResult& problem) {
  DigitsLeft byColumn;
  for (const TypedKey& key : problem.typed) {
    if (key.digit == TypedKey::escape)
      byColumn.clear();
    else
      byColumn[key.column] = key.digit;
  }
  return byColumn;
}

// The answer left with every column from its highest to the ones, a column
// left empty as "_", as the mistakes are named from it.
std::string answerInColumns(const ProblemResult& problem) {
  // Unlike answerLeft, this keeps a gap visible: a 7 in the ones and a 4 in the hundreds give
  // "4_7", not "47", so longMistakes compares each digit in its own column.
  const DigitsLeft byColumn = digitsLeft(problem);
  if (byColumn.empty()) return "";
  std::string answer;
  // Starts at the highest column typed, so empty columns further left get no "_"; longMistakes
  // counts from the ones and takes them as missing.
  for (int column = byColumn.begin()->first; column >= 0; --column) {
    const auto digit = byColumn.find(column);
    answer += digit == byColumn.end() ? '_' : static_cast<char>('0' + digit->second);
  }
  return answer;
}

}  // namespace

std::string localDateTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

KeptGame stampGame(const GameResult& result, std::string device, std::time_t ended) {
  KeptGame kept;
  kept.device = std::move(device);
  kept.game = result;
  // The problems go into kept.problems as finished rows, so the raw copy is dropped rather than
  // held twice.
  kept.game.problems.clear();
  for (std::size_t i = 0; i < result.problems.size(); ++i)
    kept.problems.push_back(keptProblem(result.problems[i], static_cast<int>(i) + 1));
  kept.ended = localDateTime(ended);
  // Worked back from the end on the time_t, before the change to local time, so a game across
  // midnight gets the right date. 89.6 seconds played count as 90; a negative length counts as 0,
  // so the game never begins after it ends.
  kept.began = localDateTime(ended - static_cast<std::time_t>(std::lround(std::max(result.secondsPlayed, 0.0))));
  return kept;
}

KeptProblem keptProblem(const ProblemResult& problem, int place) {
  KeptProblem kept;
  kept.place = place;
  for (const int number : problem.numbers) kept.numbers += (kept.numbers.empty() ? "" : " ") + std::to_string(number);
  kept.answer = answerLeft(problem);
  for (const TypedKey& key : problem.typed) {
    if (!kept.typed.empty()) kept.typed += ' ';
    // Typing 7 in the ones, ESC, then 5 in the ones and 8 in the tens gives "7:0 esc 5:0 8:1".
    kept.typed += key.digit == TypedKey::escape ? "esc" : std::to_string(key.digit) + ":" + std::to_string(key.column);
  }
  kept.right = problem.right;
  kept.secondTry = problem.secondTry;
  kept.shownAnswer = problem.shownAnswer;
  // Rounded in tenths: 3.26 becomes 32.6, then 33, then 3.3.
  kept.seconds = std::round(std::max(problem.seconds, 0.0) * 10) / 10;
  kept.crossesTen = problem.crossesTen;
  if (!problem.right) kept.mistake = mistakeCodes(problem);
  return kept;
}

std::string mistakeCodes(const ProblemResult& problem) {
  if (!problem.longOperation) return "";
  std::string codes;
  for (const std::string_view code : longMistakes(problem.numbers, *problem.longOperation, answerInColumns(problem))) {
    if (!codes.empty()) codes += ' ';
    codes += code;
  }
  return codes;
}

std::string answerLeft(const ProblemResult& problem) {
  std::string answer;
  // The map runs from the highest column down, so the digits come out in reading order whatever
  // order they were typed in; an empty column leaves no mark.
  for (const auto& [column, digit] : digitsLeft(problem)) answer += static_cast<char>('0' + digit);
  return answer;
}

}  // namespace suite
