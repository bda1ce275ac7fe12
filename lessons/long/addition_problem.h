// SPDX-License-Identifier: GPL-3.0-or-later
// One long-addition problem: two to four addends of the same length, with the
// sum of every column and every carry worked out in advance.
#pragma once

#include <string>
#include <vector>

#include "lessons/long/random_source.h"

namespace suite {

// Columns are numbered from the left: column 1 holds the highest digit of each
// addend, column digitCount the ones; column 0 only receives the carry out of
// column 1. The column arrays are indexed by that number, 0..digitCount.
struct AdditionProblem {
  int digitCount = 0;
  std::vector<int> addends;              // addend i is entry i - 1
  std::vector<std::string> addendTexts;  // each exactly digitCount digits
  int sum = 0;
  std::string sumText;          // digitCount digits, one more with a carry out
  std::vector<int> columnSums;  // carry in plus the column's digits
  std::vector<int> carries;     // carries[c]: from column c + 1 into column c
  std::vector<std::string> carryTexts;
};

// The problem of these addends, every one of digitCount digits.
AdditionProblem makeAdditionProblem(int digitCount, const std::vector<int>& addends);

// Each addend drawn alone and uniformly among the numbers of digitCount digits.
AdditionProblem generateAdditionProblem(int digitCount, int addendCount, const RandomFraction& random);

// The digit expected in the answer cell under column c.
int answerDigit(const AdditionProblem& problem, int c);

// The columns in the order they are answered: the ones first, and column 0
// last, only when column 1 carries out.
std::vector<int> answerColumns(const AdditionProblem& problem);

}  // namespace suite
