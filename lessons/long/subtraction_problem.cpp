// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/subtraction_problem.h"

#include "lessons/long/digits.h"

namespace suite {

// Draws problems and works out the borrowing once, so the column queries only read stored digits.
// The generator redraws until its rules hold, then calls makeSubtractionProblem, which checks
// nothing itself: both numbers must have digitCount digits, since digitAt indexes their texts by
// column.
SubtractionProblem makeSubtractionProblem(int digitCount, int minuend, int subtrahend) {
  const int d = digitCount;
  SubtractionProblem p;
  p.digitCount = d;
  p.minuend = minuend;
  p.subtrahend = subtrahend;
  p.difference = minuend - subtrahend;
  p.minuendText = std::to_string(minuend);
  p.subtrahendText = std::to_string(subtrahend);
  p.differenceText = std::to_string(p.difference);
  p.workingDigits.assign(d + 1, 0);
  for (int c = d; c >= 1; --c) p.workingDigits[c] = minuendDigit(p, c);
  // Runs from the ones leftwards, so a column that has lent is compared with its lowered digit. In
  // 523 - 287 the 3 becomes 13, the 2 becomes 1 and then 11, the 5 becomes 4.
  for (int c = d; c >= 1; --c) {
    if (p.workingDigits[c] - subtrahendDigit(p, c) < 0) {
      p.workingDigits[c] += 10;
      p.workingDigits[c - 1] -= 1;
    }
  }
  for (int working : p.workingDigits) p.workingTexts.push_back(std::to_string(working));
  return p;
}

SubtractionProblem generateSubtractionProblem(int digitCount, const RandomFraction& random) {
  const int lowest = powerOfTen(digitCount - 1);
  for (;;) {
    int minuend = drawBelow(random, powerOfTen(digitCount));
    while (minuend < lowest) minuend = drawBelow(random, powerOfTen(digitCount));
    const int subtrahend = drawBelow(random, minuend);
    const int difference = minuend - subtrahend;
    if (std::to_string(minuend).find('0') != std::string::npos) continue;
    if (difference < lowest) continue;
    if (subtrahend < lowest) continue;
    return makeSubtractionProblem(digitCount, minuend, subtrahend);
  }
}

int minuendDigit(const SubtractionProblem& problem, int c) { return digitAt(problem.minuendText, c); }

int subtrahendDigit(const SubtractionProblem& problem, int c) { return digitAt(problem.subtrahendText, c); }

int answerDigit(const SubtractionProblem& problem, int c) { return digitAt(problem.differenceText, c); }

// Relies on the minuend having no 0: a 0 that had lent and then borrowed would end at 9, below
// this test.
bool borrows(const SubtractionProblem& problem, int c) { return problem.workingDigits[c] >= 10; }

bool crossedOut(const SubtractionProblem& problem, int c) {
  return problem.workingDigits[c] != minuendDigit(problem, c);
}

}  // namespace suite
