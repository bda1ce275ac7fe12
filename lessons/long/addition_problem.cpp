// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/addition_problem.h"

#include "lessons/long/digits.h"

namespace suite {

// Works out a long addition with its column sums and carries. generateAdditionProblem draws the
// addends and hands them to makeAdditionProblem, which adds from the ones leftwards, since each
// column needs the carry from its right. answerDigit and answerColumns then only read the stored
// results.
AdditionProblem makeAdditionProblem(int digitCount, const std::vector<int>& addends) {
  const int d = digitCount;
  AdditionProblem p;
  p.digitCount = d;
  p.addends = addends;
  p.columnSums.assign(d + 1, 0);
  p.carries.assign(d + 1, 0);
  p.carryTexts.assign(d + 1, "0");
  for (int addend : addends) {
    p.sum += addend;
    p.addendTexts.push_back(std::to_string(addend));
  }
  p.sumText = std::to_string(p.sum);
  for (int c = d; c >= 1; --c) {
    // For 58 + 67, column 2 gives 15 and carries 1 into column 1, which gives 5 + 6 + 1 = 12 and
    // carries 1 into column 0.
    int columnSum = p.carries[c];
    for (const std::string& text : p.addendTexts) columnSum += digitAt(text, c);
    p.columnSums[c] = columnSum;
    p.carries[c - 1] = columnSum / 10;
    p.carryTexts[c - 1] = std::to_string(columnSum / 10);
  }
  // Column 0 has no digits of its own, so its sum is the bare carry and answerDigit needs no
  // special case for it.
  p.columnSums[0] = p.carries[0];
  return p;
}

AdditionProblem generateAdditionProblem(int digitCount, int addendCount, const RandomFraction& random) {
  const int lowest = powerOfTen(digitCount - 1);
  std::vector<int> addends;
  for (int i = 1; i <= addendCount; ++i) {
    // Drawing again below the lowest keeps every number of D digits equally likely.
    int addend = drawBelow(random, powerOfTen(digitCount));
    while (addend < lowest) addend = drawBelow(random, powerOfTen(digitCount));
    addends.push_back(addend);
  }
  return makeAdditionProblem(digitCount, addends);
}

int answerDigit(const AdditionProblem& problem, int c) { return problem.columnSums[c] % 10; }

std::vector<int> answerColumns(const AdditionProblem& problem) {
  std::vector<int> columns;
  for (int c = problem.digitCount; c >= 1; --c) columns.push_back(c);
  if (problem.carries[0] != 0) columns.push_back(0);
  return columns;
}

}  // namespace suite
