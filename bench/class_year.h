// SPDX-License-Identifier: GPL-3.0-or-later
// A year of a class, made up for the record's benchmarks: 25 children, each
// playing the four lessons in turn, every game with its 15 problems as a child
// types them. Game `i` is the same game on every run.
#pragma once

#include <ctime>
#include <string>

#include "record/game_result.h"

namespace suite {

GameResult classYearGame(int i);

// When game `i` ended: the games spread over a school year.
std::time_t classYearEnded(int i);

// Keeps games 0 .. count-1 in the record file `path`; the first failure to keep one.
std::string keepClassYear(const std::string& path, int count);

}  // namespace suite
