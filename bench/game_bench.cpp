// SPDX-License-Identifier: GPL-3.0-or-later
// How long a scored game of 20 problems takes on the headless platform, from
// the title screen to the hand-back to the menu: what every scenario test and
// every suite-sim run is made of. The answers are digits in turn, right or
// wrong; only the number of problems matters for the speed.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "platform/headless/headless_platform.h"
#include "programs/suite.h"

using namespace suite;

namespace {

constexpr int problems = 20;

std::string gameScript(const std::string& sizeKeys) {
  std::string answers;
  // Far more than 20 problems need: whatever is left is dropped by the questions at the end.
  for (int i = 0; i < 40; ++i) answers += "1 2 3 4 5 6 7 8 9 0 ";
  return "Nanne{enter}smith{enter}" + sizeKeys + "4" + std::to_string(problems) + answers + "NN";
}

// The report's "right tries percent" of the last game in the log, or empty.
std::string lastReport(const HeadlessPlatform& platform) {
  std::string report;
  for (const LoggedEvent& e : platform.log())
    if (e.event == "report") report = e.detail;
  return report;
}

void scoredGame(benchmark::State& state, const char* lesson, const char* sizeKeys) {
  HeadlessOptions options;
  options.keys = *parseKeyScript(gameScript(sizeKeys));
  options.directory = SUITE_DATA_DIR;

  // Once untimed, to be sure the game really poses its 20 problems.
  HeadlessPlatform check(options);
  runSuite(check, lesson);
  const std::string report = lastReport(check);
  std::istringstream fields(report);
  int right = 0, tries = 0;
  fields >> right >> tries;
  if (tries != problems) {
    state.SkipWithError(("the game reported \"" + report + "\", not " + std::to_string(problems) + " tries").c_str());
    return;
  }
  state.counters["right"] = right;
  state.counters["virtualSeconds"] = check.elapsedSeconds();

  for (auto _ : state) {
    HeadlessPlatform platform(options);
    runSuite(platform, lesson);
    benchmark::DoNotOptimize(platform.lastFrame().data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(scoredGame, pivolen, "pivolen", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scoredGame, pivosta, "pivosta", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scoredGame, tambel, "tambel", "22")->Unit(benchmark::kMillisecond);  // 2 digits, 2 addends
BENCHMARK_CAPTURE(scoredGame, tamsik, "tamsik", "2")->Unit(benchmark::kMillisecond);   // 2 digits

BENCHMARK_MAIN();
