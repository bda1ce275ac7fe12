// SPDX-License-Identifier: GPL-3.0-or-later
// What a wrong answer says about how a child works a problem: for long
// addition and subtraction, the procedural mistakes that give exactly the
// digits typed; for the one-digit facts, the fact and whether its answer
// crosses ten. Pure functions of the problem and the answer, so that the
// window, the page and the twin name the same mistake for the same answer.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

enum class Operation { addition, subtraction };

// A named mistake: a short code that stays the same in every record, and the
// words an adult reads after the child's name ("Mia forgets to carry").
struct Mistake {
  std::string_view code;
  std::string_view sentence;  // in English
};

// Every mistake that can be named, in the order a list of them is given.
std::span<const Mistake> knownMistakes();

// The sentence of a code in the running language (UTF-8); empty for a code that is not known.
std::string_view mistakeSentence(std::string_view code);

// The codes of the mistakes that explain `answer` to the problem `numbers`
// (top to bottom: the addends, or the minuend then the subtrahend).
// `answer` holds the digits the child left in the answer's columns, the
// leftmost first and the ones last, as many as the lesson asks (the right
// sum's digits, the minuend's); a shorter answer is missing its leftmost
// columns, a longer one is "none", and any character but a digit is a column
// left empty. A right
// answer names nothing. A wrong one names every procedural mistake that
// explains it; "slip" only when none does and exactly one column is wrong;
// "none" when neither, for an unfinished answer, and for a problem no lesson
// poses (fewer than two numbers, a negative one, a negative difference).
std::vector<std::string_view> longMistakes(std::span<const int> numbers, Operation operation, std::string_view answer);

// A one-digit fact as the record keeps it: "9+6" or "13-5", and whether the
// answer lies on the other side of ten from the first number.
struct FactSeen {
  std::string fact;
  bool crossesTen = false;
};
FactSeen factSeen(int first, int second, Operation operation);

}  // namespace suite
