// SPDX-License-Identifier: GPL-3.0-or-later
// A game as the adult's record holds it: the result handed over, the device
// it was played on, its own number there and the local times it began and
// ended. Its cells are those of record_layout.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "record/game_result.h"

namespace suite {

// A problem as the record holds it: the cells of its row.
struct KeptProblem {
  int place = 0;  // 1 for the game's first problem
  std::string numbers;
  std::string answer;
  std::string typed;
  bool right = false;
  bool secondTry = false;
  bool shownAnswer = false;
  double seconds = 0;  // to the tenth
  std::optional<bool> crossesTen;
  std::string mistake;  // empty: none named
};

struct KeptGame {
  std::string device;  // 32 lower-case hex digits, made once per record
  // The game's own number on its device, given as it is kept; with the device,
  // the game's key.
  std::optional<std::int64_t> number;
  std::string deviceName;  // the adult's name for the device; empty when none
  std::string began;       // local, YYYY-MM-DDTHH:MM:SS
  std::string ended;
  std::string child;  // the name an adult joined the game to; empty when none
  GameResult game;    // its secondsPlayed is not kept; its problems are in `problems`
  std::vector<KeptProblem> problems;
};

// The local date and time, as the record writes it.
std::string localDateTime(std::time_t moment);

// The game that ended at `ended`, as kept on `device`.
KeptGame stampGame(const GameResult& result, std::string device, std::time_t ended);

// A problem's row, at its place in the game.
KeptProblem keptProblem(const ProblemResult& problem, int place);

// The answer a problem was left with: the digit last typed in each column
// since the last ESC, the highest column first.
std::string answerLeft(const ProblemResult& problem);

// A wrong long problem's named mistakes (record/mistakes.h): their codes in
// the order the mistakes are listed, one space between; empty for a facts
// lesson's problem.
std::string mistakeCodes(const ProblemResult& problem);

}  // namespace suite
