// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_year.h"

#include <array>

#include "record/record_file.h"

namespace suite {

namespace {

// Makes up games from their index alone, with no clock or random source. keepClassYear() builds
// each game and its end time, hands both to keepInRecord(), and stops at the first failure.
constexpr int children = 25;
constexpr int problemsAGame = 15;
// isFacts() goes by position, so the two facts lessons must stay first.
constexpr std::array<const char*, 4> lessons = {"PIVOLEN", "PIVOSTA", "TAMBEL", "TAMSIK"};

bool isFacts(int lesson) { return lesson < 2; }

ProblemResult problem(int i, int k, bool facts, bool right) {
  ProblemResult p;
  if (facts) {
    p.numbers = {(i + k) % 10, (i * 3 + k) % 10};
    p.typed = {{(i + k * 7) % 10, 0}};
    p.crossesTen = p.numbers[0] + p.numbers[1] > 10;
  } else {
    p.numbers = {100 + (i + k) % 900, 100 + (i * 7 + k) % 900};
    p.typed = {{(i + k) % 10, 0}, {k % 10, 1}, {(i + 3) % 10, 2}};
    if (k == 4) p.typed.insert(p.typed.begin() + 1, TypedKey{});
  }
  p.right = right;
  p.seconds = 2.5 + k % 7;
  return p;
}

}  // namespace

GameResult classYearGame(int i) {
  // The child changes with every game, the lesson after every 25: game 30 is child 5 in lesson 1.
  const int child = i % children, lesson = (i / children) % 4;
  GameResult g;
  g.firstName = "Child" + std::to_string(child + 1);
  g.lastName = "Family" + std::to_string(child % 7);
  g.lesson = lessons[lesson];
  g.option = 3;
  g.optionName = isFacts(lesson) ? "Do it yourself" : "Step-by-Step Problems";
  if (!isFacts(lesson)) {
    g.digits = 3;
    g.numbers = 2;
  }
  g.asked = g.tried = problemsAGame;
  // Ranges from 0 to 15. Game 30 gives 215 % 16 = 7, so its first seven problems are right and its
  // percent is 46.
  g.right = (i * 7 + child) % (problemsAGame + 1);
  g.percent = g.right * 100 / g.tried;
  g.secondsPlayed = 240;
  for (int k = 0; k < g.asked; ++k) g.problems.push_back(problem(i, k, isFacts(lesson), k < g.right));
  return g;
}

// Widened before multiplying, so a large index does not overflow int.
std::time_t classYearEnded(int i) { return 1800000000 + static_cast<std::time_t>(i) * 3000; }

std::string keepClassYear(const std::string& path, int count) {
  for (int i = 0; i < count; ++i)
    if (const Outcome<> kept = keepInRecord(path, classYearGame(i), classYearEnded(i)); !kept) return kept.problem();
  return {};
}

}  // namespace suite
