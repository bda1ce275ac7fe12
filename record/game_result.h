// SPDX-License-Identifier: GPL-3.0-or-later
// One game's result as the shell hands it to the platform after the report
// (or, when the suite ends after the last answer, as it ends), for the
// adult's record: who played, what, how it went, and every problem.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "record/mistakes.h"

namespace suite {

// A key the child pressed for an answer: a digit and the column it went to
// (0 the ones, 1 the tens, ...), or ESC, which started the answer again.
struct TypedKey {
  static constexpr int escape = -1;
  int digit = escape;
  int column = 0;
};

// One problem posed in a way of working that asks for answers, as the child
// worked it.
struct ProblemResult {
  std::vector<int> numbers;                // as shown, top to bottom (the minuend first)
  std::vector<TypedKey> typed;             // in the order typed, corrections included
  bool right = false;                      // as the lesson judged it; in Examples with help: every digit right at once
  bool secondTry = false;                  // Examples with help gave a digit a second try
  bool shownAnswer = false;                // Examples with help showed a right digit in place of the child's
  double seconds = 0;                      // from the problem shown to its last key
  std::optional<bool> crossesTen;          // a fact's: the child must go through ten
  std::optional<Operation> longOperation;  // a long lesson's: its mistakes are named when wrong
};

struct GameResult {
  std::string firstName;  // as typed
  std::string lastName;
  std::string lesson;  // PIVOLEN, PIVOSTA, TAMBEL or TAMSIK
  int option = 0;      // 1-4
  std::string optionName;
  // The problem size, where the lesson asks it.
  std::optional<int> digits;
  std::optional<int> numbers;
  int asked = 0;  // the problems asked for
  int tried = 0;
  int right = 0;
  // As the report shows it, without the "%"; nothing for a game that counts
  // no tries (Examples with help).
  std::optional<int> percent;
  bool leftByEsc = false;
  // From the title screen to the report, on the suite's clock; the platform
  // knows the date, so it turns this into the times the game began and ended.
  double secondsPlayed = 0;
  std::vector<ProblemResult> problems;  // in the order posed
};

}  // namespace suite
