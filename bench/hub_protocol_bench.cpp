// SPDX-License-Identifier: GPL-3.0-or-later
// What the class hub's server spends on a device's batch before the store
// sees it: the body of 10 games with 15 problems each parsed and every field
// of every game checked (record/game_json_reader.cpp), as one of the hub's
// store threads does for each post; and a class's 1,000 games written as the
// read endpoint's JSON.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "record/game_json_reader.h"
#include "record/record_formats.h"

namespace {

using namespace suite;

KeptGame classGame(int number) {
  GameResult g;
  g.firstName = "Child" + std::to_string(number % 25);
  g.lastName = "Lee";
  g.lesson = "PIVOLEN";
  g.option = 3;
  g.optionName = "Do it yourself";
  g.asked = g.tried = 15;
  for (int k = 0; k < 15; ++k) {
    ProblemResult problem{{(number + k) % 10, (k * 3) % 10},
                          {{(number + k) % 10, 0}},
                          k % 4 != 0,
                          false,
                          false,
                          2.5 + k % 5,
                          ((number + k) % 10 + (k * 3) % 10) > 10,
                          std::nullopt};
    g.right += problem.right ? 1 : 0;
    g.problems.push_back(problem);
  }
  g.percent = g.right * 100 / g.tried;
  g.secondsPlayed = 240;
  KeptGame kept = stampGame(g, "0123456789abcdef0123456789abcdef", 1800000000 + number * 300);
  kept.number = number;
  kept.deviceName = "Tablet 3";
  return kept;
}

void ReadABatchOfTenGames(benchmark::State& state) {
  std::string body = R"({"version":1,"games":[)";
  for (int number = 1; number <= 10; ++number) body += (number > 1 ? "," : "") + gameJson(classGame(number));
  body += "]}";
  for (auto _ : state) {
    const nlohmann::json batch = nlohmann::json::parse(body);
    for (const nlohmann::json& game : batch["games"]) {
      Outcome<KeptGame> read = readGameJson(game);
      if (!read) state.SkipWithError(read.problem().c_str());
      benchmark::DoNotOptimize(read);
    }
  }
  state.SetItemsProcessed(state.iterations() * 10);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(body.size()));
}
BENCHMARK(ReadABatchOfTenGames);

void WriteAClassOfAThousandGames(benchmark::State& state) {
  std::vector<KeptGame> games;
  for (int number = 1; number <= 1000; ++number) games.push_back(classGame(number));
  for (auto _ : state) {
    std::string body;
    for (const KeptGame& game : games) body += gameJson(game);
    benchmark::DoNotOptimize(body);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(WriteAClassOfAThousandGames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
