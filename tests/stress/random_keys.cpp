// SPDX-License-Identifier: GPL-3.0-or-later
// Random keys at every program of the suite, weighted towards what each screen
// accepts. Besides crashing, leaking or undefined behaviour (the sanitizer
// build catches those) a run fails when the suite stalls, when it prints
// outside the 40 x 25 grid, or when a report's counts or percentage are wrong.
//   random_keys KEYS_PER_PROGRAM [SEED]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "programs/suite.h"

using namespace suite;

namespace {

// Longer than any demonstration runs without reading a key.
constexpr double stallSeconds = 900;
// Keys are dealt out in whole runs, so the number asked for is rounded up: 10000 keys per program
// means three runs and 12000 keys.
constexpr std::size_t keysPerRun = 4000;

class KeyMaker {
 public:
  explicit KeyMaker(unsigned seed) : random_(seed) {}

  // The thresholds are cumulative, so the distance between two of them is the weight in percent:
  // digits get 30, the yes and no letters 38 - 30 = 8, and the last line the remaining 12.
  Key next() {
    const int pick = below(100);
    if (pick < 30) return Key{static_cast<char>('0' + below(10))};
    if (pick < 38) return Key{"YyNn"[below(4)]};
    if (pick < 48) return keys::space;
    if (pick < 58) return keys::enter;
    if (pick < 60) return keys::esc;
    if (pick < 70) return below(2) ? keys::up : keys::down;
    if (pick < 80) return Key{static_cast<char>('a' + below(26))};
    if (pick < 84) return keys::backspace;
    if (pick < 88) return Key::extended(std::vector<int>{71, 73, 75, 77, 79, 81, 82, 83, 59, 68}[below(10)]);
    // Starts at 1, so the zero character is never made here.
    return Key{static_cast<char>(1 + below(255))};  // any key at all
  }

 private:
  // The distribution includes both its ends, hence n - 1: the result is 0 to n - 1 and can index a
  // list of n entries.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  std::mt19937 random_;
};

// Gathered over all the runs of one program; a single fault ends that program's loop in main.
struct RunReport {
  std::size_t keysRead = 0;
  std::vector<std::string> faults;
};

void checkRun(const HeadlessPlatform& platform, RunReport& outcome) {
  // Starting from zero makes the wait before the first key count as well.
  double lastKeyAt = 0;
  for (const LoggedEvent& e : platform.log()) {
    if (e.event == "key") {
      if (e.seconds - lastKeyAt > stallSeconds)
        outcome.faults.push_back("no key read for " + std::to_string(e.seconds - lastKeyAt) + " s");
      lastKeyAt = e.seconds;
      ++outcome.keysRead;
    } else if (e.event == "clamped" || e.event == "scrolled") {
      outcome.faults.push_back("text outside the grid: " + e.event + " " + e.detail);
    } else if (e.event == "report") {
      // The expected percentage is rounded half up: 1 right of 8 is 12.5, which must be reported
      // as 13. With no tries there is nothing to divide by, and the percentage is not checked.
      int right = 0, tries = 0, percent = 0;
      if (std::sscanf(e.detail.c_str(), "%d %d %d", &right, &tries, &percent) != 3) {
        outcome.faults.push_back("unreadable report " + e.detail);
      } else if (right > tries || right < 0) {
        outcome.faults.push_back("report with " + e.detail);
      } else if (tries > 0 && percent != static_cast<int>(std::floor(100.0 * right / tries + 0.5))) {
        outcome.faults.push_back("report percentage " + e.detail);
      }
    }
  }
  // The loop measures a gap only when a key ends it, so the time after the last key is checked
  // here.
  if (platform.elapsedSeconds() - lastKeyAt > stallSeconds) outcome.faults.push_back("stalled at the end");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: random_keys KEYS_PER_PROGRAM [SEED]\n");
    return 2;
  }
  const long long keysPerProgram = std::atoll(argv[1]);
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoll(argv[2])) : 20261220u;
  int failures = 0, passed = 0;
  for (const ProgramEntry& program : suitePrograms()) {
    // Mixing in the name gives the programs different key sequences from one seed, while the same
    // seed repeats them with the same standard library.
    KeyMaker keys(seed + static_cast<unsigned>(std::hash<std::string>{}(program.name) & 0xFFFF));
    RunReport outcome;
    long long typed = 0;
    int runs = 0;
    while (typed < keysPerProgram && outcome.faults.empty()) {
      HeadlessOptions options;
      // Each run starts 997 seconds later in the day than the one before, from 43200 on, and wraps
      // at the day's end, so that long tests also cover times around midnight.
      options.clockSeconds = std::fmod(43200.0 + 997.0 * runs, secondsPerDay);
      // Room for every key of the run to come just inside the stall limit.
      options.maxSeconds = stallSeconds * keysPerRun;
      options.directory = SUITE_DATA_DIR;
      for (std::size_t i = 0; i < keysPerRun; ++i) options.keys.push_back({keys.next()});
      typed += static_cast<long long>(keysPerRun);
      HeadlessPlatform platform(options);
      const RunOutcome result = runSuite(platform, program.name);
      // Recorded before checkRun adds its faults, because only the first fault is printed.
      if (result == RunOutcome::failed) outcome.faults.push_back("a program stopped with an error");
      checkRun(platform, outcome);
      ++runs;
    }
    std::printf("%-8s %8zu keys read in %d runs: %s\n", program.name, outcome.keysRead, runs,
                outcome.faults.empty() ? "ok" : outcome.faults.front().c_str());
    if (outcome.faults.empty())
      ++passed;
    else
      ++failures;
  }
  std::printf("%d passed, %d failed\n", passed, failures);
  return failures ? 1 : 0;
}
