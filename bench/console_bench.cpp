// How long the console's heavy operations take.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "platform/headless/headless_platform.h"

using namespace suite;

static void fullScreenFloodFill(benchmark::State& state) {
  HeadlessPlatform platform({});
  Console console(platform);
  int colour = 1;
  for (auto _ : state) {
    console.floodFill(160, 100, colour, 3);
    colour = colour == 1 ? 2 : 1;
    benchmark::DoNotOptimize(console.frame().data());
  }
}
BENCHMARK(fullScreenFloodFill);

BENCHMARK_MAIN();
