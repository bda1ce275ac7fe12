#include "record/kept_game.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace suite {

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
  kept.game.problems.clear();
  for (std::size_t i = 0; i < result.problems.size(); ++i)
    kept.problems.push_back(keptProblem(result.problems[i], static_cast<int>(i) + 1));
  kept.ended = localDateTime(ended);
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
    kept.typed += key.digit == TypedKey::escape ? "esc" : std::to_string(key.digit) + ":" + std::to_string(key.column);
  }
  kept.right = problem.right;
  kept.secondTry = problem.secondTry;
  kept.shownAnswer = problem.shownAnswer;
  kept.seconds = std::round(std::max(problem.seconds, 0.0) * 10) / 10;
  kept.crossesTen = problem.crossesTen;
  return kept;
}

std::string answerLeft(const ProblemResult& problem) {
  std::map<int, int, std::greater<>> byColumn;
  for (const TypedKey& key : problem.typed) {
    if (key.digit == TypedKey::escape)
      byColumn.clear();
    else
      byColumn[key.column] = key.digit;
  }
  std::string answer;
  for (const auto& [column, digit] : byColumn) answer += static_cast<char>('0' + digit);
  return answer;
}

}  // namespace suite
