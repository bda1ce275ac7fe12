// SPDX-License-Identifier: GPL-3.0-or-later
// A long problem as a reader hears it asked: its columns as the numbers they
// make ("92 plus 26", "523 minus 287"), not digit by digit.
#pragma once

#include <string>

#include "lessons/long/addition_problem.h"
#include "lessons/long/subtraction_problem.h"

namespace suite {

std::string additionWords(const AdditionProblem& problem);
std::string subtractionWords(const SubtractionProblem& problem);

}  // namespace suite
