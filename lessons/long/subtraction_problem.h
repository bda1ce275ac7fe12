// SPDX-License-Identifier: GPL-3.0-or-later
// One long-subtraction problem, drawn so that every borrow stays simple: no 0
// in the minuend, and a subtrahend and difference as long as the minuend.
#pragma once

#include <string>
#include <vector>

#include "lessons/long/random_source.h"

namespace suite {

// Columns as in long addition: column 1 is the highest digit, column
// digitCount the ones. There is no column 0 to answer; entry 0 of the working
// digits is where column 1 would lend from, and the rules keep it at 0.
struct SubtractionProblem {
  int digitCount = 0;
  int minuend = 0;
  int subtrahend = 0;
  int difference = 0;
  std::string minuendText;
  std::string subtrahendText;
  std::string differenceText;
  std::vector<int> workingDigits;  // minuend digit of column c after all borrowing, 0-18
  std::vector<std::string> workingTexts;
};

// The problem minuend - subtrahend with its working digits.
SubtractionProblem makeSubtractionProblem(int digitCount, int minuend, int subtrahend);

// Draws until a problem passes the rules; the draws are not bounded.
SubtractionProblem generateSubtractionProblem(int digitCount, const RandomFraction& random);

int minuendDigit(const SubtractionProblem& problem, int c);
int subtrahendDigit(const SubtractionProblem& problem, int c);

// The digit expected in the answer cell under column c.
int answerDigit(const SubtractionProblem& problem, int c);

// A column borrows when ten had to be added to its minuend digit.
bool borrows(const SubtractionProblem& problem, int c);
// Touched by borrowing, so its minuend digit is struck through.
bool crossedOut(const SubtractionProblem& problem, int c);

}  // namespace suite
