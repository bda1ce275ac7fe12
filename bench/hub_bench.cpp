// SPDX-License-Identifier: GPL-3.0-or-later
// The hub under a district's load, on loopback: simulated devices (1,000 by
// default) each syncing their games (100) with their problems in batches of
// 10, against the SQLite store and a private PostgreSQL cluster in one run.
// For each engine: games a second, the p50 and p99 of a post's latency, the
// hub's peak memory (VmHWM) and processor time, and the load generator's, as
// lines of a Markdown table for docs/benchmarks.md. Each engine is run twice:
// every device starting at once (the most the hub can take: its throughput,
// and the latency of a queue of a thousand), then the devices' starts spread
// over the time the goal's 5,000 games a second would take (the latency a
// tablet sees at that rate).
//   hub_bench [--devices N] [--games N] [--batch N] [--threads N] [--engine sqlite|postgresql]...
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/hub_class.h"
#include "tests/support/hub_process.h"
#include "tests/support/private_postgresql.h"

namespace {

using namespace suite::testing;

constexpr double goalGamesPerSecond = 5000;

struct Options {
  int devices = 1000, games = 100, batch = 10, threads = 4;
  std::vector<std::string> engines;
};

std::optional<Options> options(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--devices")
      o.devices = std::stoi(value);
    else if (name == "--games")
      o.games = std::stoi(value);
    else if (name == "--batch")
      o.batch = std::stoi(value);
    else if (name == "--threads")
      o.threads = std::stoi(value);
    else if (name == "--engine")
      o.engines.push_back(value);
    else
      return std::nullopt;
  }
  if (argc % 2 == 0) return std::nullopt;
  if (o.engines.empty()) o.engines = {"sqlite", "postgresql"};
  return o;
}

double selfCpuSeconds() {
  rusage used{};
  ::getrusage(RUSAGE_SELF, &used);
  return static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
         static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

// One engine's run on a store of its own; the row of the table, or why there is none.
std::string measure(const std::string& engine, const HubStore& store, const Options& o,
                    std::chrono::milliseconds startsWithin) {
  const MadeClass made = addClass(store, "Benchmark class");
  if (!made.problem.empty()) return engine + ": " + made.problem;
  HubServer hub;
  if (!hub.start(store)) return engine + ": the hub did not start: " + hub.errors();
  ClassPlan plan;
  plan.joinCode = made.joinCode;
  plan.devices = o.devices;
  plan.gamesEach = o.games;
  plan.batch = o.batch;
  plan.threads = o.threads;
  plan.deviceSeed = "bench " + engine;
  plan.startsWithin = startsWithin;
  plan.deadline = std::chrono::seconds(900);
  const double hubBefore = hub.cpuSeconds(), selfBefore = selfCpuSeconds();
  SimulatedClass devices(plan, {hub.address()});
  const ClassReport report = devices.run();
  const long peak = hub.peakKilobytes();
  const double hubCpu = hub.cpuSeconds() - hubBefore, selfCpu = selfCpuSeconds() - selfBefore;
  const Ending ending = hub.stop();
  char row[512];
  std::snprintf(row, sizeof row, "| %s | %.1f s | %lld of %lld | %.1f | %.0f | %.1f | %.1f | %.1f | %.1f s | %.1f s |",
                engine.c_str(), startsWithin.count() / 1000.0, static_cast<long long>(report.gamesHeld),
                static_cast<long long>(report.gamesPlanned), report.seconds, report.gamesPerSecond,
                report.p50Milliseconds, report.p99Milliseconds, peak / 1024.0, hubCpu, selfCpu);
  std::string said = row;
  if (!report.errors.empty() || !ending.fault().empty())
    said += "\n  " + report.summary() + (ending.fault().empty() ? "" : "; the hub " + ending.fault());
  return said;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> o = options(argc, argv);
  if (!o) {
    std::cerr
        << "usage: hub_bench [--devices N] [--games N] [--batch N] [--threads N] [--engine sqlite|postgresql]...\n";
    return 2;
  }
  std::cout << o->devices << " devices x " << o->games << " games (15 problems each) in batches of " << o->batch << ", "
            << o->threads << " client threads\n"
            << "| engine | starts within | games held | seconds | games/s | p50 ms | p99 ms | hub peak MB | hub CPU | "
               "client CPU |\n"
            << "|---|---|---|---|---|---|---|---|---|---|\n";
  const auto paced =
      std::chrono::milliseconds(static_cast<long long>(1000.0 * o->devices * o->games / goalGamesPerSecond));
  for (const std::string& engine : o->engines) {
    if (engine == "sqlite") {
      for (const auto within : {std::chrono::milliseconds(0), paced}) {
        std::string state = (std::filesystem::temp_directory_path() / "suite-hub-bench-XXXXXX").string();
        if (!::mkdtemp(state.data())) return 1;
        std::cout << measure(engine, {"--state", state}, *o, within) << std::endl;
        std::filesystem::remove_all(state);
      }
    } else if (engine == "postgresql") {
      std::string why;
      const std::unique_ptr<PrivatePostgresql> cluster = PrivatePostgresql::start(why);
      if (!cluster) {
        std::cout << "| postgresql | not measured: " << why << " |" << std::endl;
        continue;
      }
      for (const auto within : {std::chrono::milliseconds(0), paced}) {
        const std::string database = within.count() ? "paced" : "at_once";
        if (!cluster->createDatabase(database, why)) {
          std::cout << "| postgresql | not measured: " << why << " |" << std::endl;
          continue;
        }
        std::cout << measure(engine, {"--database", cluster->url(database)}, *o, within) << std::endl;
      }
    } else {
      std::cerr << "hub_bench: unknown engine " << engine << "\n";
      return 2;
    }
  }
  return 0;
}
