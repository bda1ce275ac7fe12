// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/problem_words.h"

#include "console/spoken_words.h"

namespace suite {

// Folds the addends from the left: each round joins the words so far with the next number, so
// three addends take two rounds. There must be at least one addend.
std::string additionWords(const AdditionProblem& problem) {
  std::string words = std::to_string(problem.addends.front());
  for (std::size_t i = 1; i < problem.addends.size(); ++i)
    words = spoken(SpokenWords::sum, {words, std::to_string(problem.addends[i])});
  return words;
}

std::string subtractionWords(const SubtractionProblem& problem) {
  return spoken(SpokenWords::difference, {std::to_string(problem.minuend), std::to_string(problem.subtrahend)});
}

}  // namespace suite
