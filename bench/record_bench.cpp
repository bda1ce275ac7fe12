// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's record: what keeping one game costs the child's screen (a file
// on the disk, and in memory for comparison), with its ten problems and
// without, and reading 10,000 games (100,000 problems) into the CSVs and into
// the results page; and a year of a class (25 children, four lessons, 100
// games each with 15 problems) and ten times fewer and more games: what a keep
// costs the window's own thread beside such a record, and how the file and the
// games' CSV grow with it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <stdexcept>

#include "class_year.h"
#include "record/record_file.h"
#include "record/record_formats.h"
#include "record/record_keeper.h"

namespace {

using namespace suite;

// A game of Step-by-Step Problems, with its ten problems as a child types
// them (one of them started again with ESC) unless `withProblems` is false.
GameResult game(int i, bool withProblems = true) {
  GameResult g;
  g.firstName = "Child" + std::to_string(i % 30);
  g.lastName = "Lee";
  g.lesson = "TAMBEL";
  g.option = 3;
  g.optionName = "Step-by-Step Problems";
  g.digits = 3;
  g.numbers = 2;
  g.asked = g.tried = 10;
  g.right = i % 11;
  g.percent = g.right * 10;
  g.secondsPlayed = 300;
  if (!withProblems) return g;
  for (int k = 0; k < g.asked; ++k) {
    ProblemResult p;
    p.numbers = {100 + (i + k) % 900, 100 + (i * 7 + k) % 900};
    p.typed = {{(i + k) % 10, 0}, {k % 10, 1}, {(i + 3) % 10, 2}};
    if (k == 4) p.typed.insert(p.typed.begin() + 1, TypedKey{});
    p.right = k < g.right;
    p.seconds = 4.5 + k;
    g.problems.push_back(p);
  }
  return g;
}

// A new directory under parent, removed with everything in it when the object goes. mkdtemp writes
// the unique name over the X's in place, hence the writable string.
struct Folder {
  explicit Folder(const std::string& parent) {
    std::string pattern = parent + "/suite-record-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

void keepOneGame(benchmark::State& state, const std::string& parent, bool withProblems) {
  Folder folder(parent);
  const std::string file = folder.path + "/results.sqlite3";
  int i = 0;
  for (auto _ : state)
    if (!keepInRecord(file, game(i++, withProblems), 1800000000)) state.SkipWithError("not kept");
}
BENCHMARK_CAPTURE(keepOneGame, disk, std::filesystem::temp_directory_path().string(), true)->UseRealTime();
BENCHMARK_CAPTURE(keepOneGame, memory, std::string("/dev/shm"), true)->UseRealTime();
BENCHMARK_CAPTURE(keepOneGame, diskNoProblems, std::filesystem::temp_directory_path().string(), false)->UseRealTime();
BENCHMARK_CAPTURE(keepOneGame, memoryNoProblems, std::string("/dev/shm"), false)->UseRealTime();

// 10,000 games, read back and written as the CSV and as the page.
struct TenThousand {
  TenThousand() : folder("/dev/shm") {
    for (int i = 0; i < 10000; ++i)
      if (!keepInRecord(file(), game(i), 1800000000 + 60 * i)) throw std::runtime_error("a game was not kept");
  }
  std::string file() const { return folder.path + "/results.sqlite3"; }
  Folder folder;
};

// Filled on the first call and shared by the benchmarks below, which call it before their timed
// loops to keep the filling out of the times.
const TenThousand& tenThousand() {
  static const TenThousand games;
  return games;
}

void readTenThousand(benchmark::State& state) {
  const std::string file = tenThousand().file();
  for (auto _ : state) benchmark::DoNotOptimize(readRecord(file)->size());
}
BENCHMARK(readTenThousand)->Unit(benchmark::kMillisecond);

void csvOfTenThousand(benchmark::State& state) {
  const std::vector<KeptGame> games = *readRecord(tenThousand().file());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = recordCsv(games).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(csvOfTenThousand)->Unit(benchmark::kMillisecond);

void problemsCsvOfTenThousand(benchmark::State& state) {
  const std::vector<KeptGame> games = *readRecord(tenThousand().file());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = problemsCsv(games).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(problemsCsvOfTenThousand)->Unit(benchmark::kMillisecond);

void pageOfTenThousand(benchmark::State& state) {
  const std::vector<KeptGame> games = *readRecord(tenThousand().file());
  std::size_t bytes = 0;
  for (auto _ : state)
    bytes = pageWithGames("<script type=\"application/json\" id=\"results-data\">[]</script>", games)->size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(pageOfTenThousand)->Unit(benchmark::kMillisecond);

// A year of a class and its tenth and ten times it, made once a run (the
// largest takes a minute), in memory so that the reads wait on no disk.
const Folder& classRecord(int games) {
  static std::map<int, Folder> made;
  auto [place, isNew] = made.try_emplace(games, "/dev/shm");
  if (isNew && !keepClassYear(place->second.path + "/results.sqlite3", games).empty()) std::abort();
  return place->second;
}

std::string classRecordFile(int games) { return classRecord(games).path + "/results.sqlite3"; }

// What the window's thread spends handing a game and its 15 problems to the
// keeper, with the class's year of 10,000 games in a record on the disk; the
// keeper's thread keeps them meanwhile (the next benchmark is its share).
void handOverBesideAYear(benchmark::State& state) {
  Folder folder(std::filesystem::temp_directory_path().string());
  const std::string file = folder.path + "/results.sqlite3";
  std::filesystem::copy_file(classRecordFile(10000), file);
  RecordKeeper keeper(file);
  int i = 10000;
  for (auto _ : state) {
    keeper.keep(classYearGame(i), classYearEnded(i));
    ++i;
  }
}
BENCHMARK(handOverBesideAYear)->Iterations(200)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The keeper's share of the same: one game and its problems into that record.
void keepBesideAYear(benchmark::State& state) {
  Folder folder(std::filesystem::temp_directory_path().string());
  const std::string file = folder.path + "/results.sqlite3";
  std::filesystem::copy_file(classRecordFile(10000), file);
  int i = 10000;
  for (auto _ : state) {
    if (keepInRecord(file, classYearGame(i), classYearEnded(i))) state.SkipWithError("not kept");
    ++i;
  }
}
BENCHMARK(keepBesideAYear)->Iterations(200)->UseRealTime()->Unit(benchmark::kMillisecond);

// `--results=csv` and `--results=problems-csv` without the terminal: the
// record read and its CSV made; the file's size beside them.
void gamesCsvOfAClass(benchmark::State& state) {
  const std::string file = classRecordFile(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = recordCsv(*readRecord(file)).size();
  state.counters["csv_bytes"] = static_cast<double>(bytes);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(gamesCsvOfAClass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void problemsCsvOfAClass(benchmark::State& state) {
  const std::string file = classRecordFile(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) bytes = problemsCsv(*readRecord(file)).size();
  state.counters["csv_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(problemsCsvOfAClass)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
