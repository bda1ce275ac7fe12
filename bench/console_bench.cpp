// SPDX-License-Identifier: GPL-3.0-or-later
// How long the console's heavy operations take.
#include <benchmark/benchmark.h>

#include "console/console.h"
#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"

using namespace suite;

// The largest fill a program can ask for: every pixel of the screen.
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

// The continue banner drawn stroke by stroke, as the first banner of a game is.
static void continueBannerStrings(benchmark::State& state) {
  HeadlessPlatform platform({});
  Console console(platform);
  for (auto _ : state) {
    console.fillBox(0, 177, 319, 199, 0);
    for (std::string_view commands : images::continueBannerStrings()) console.drawString(commands);
    benchmark::DoNotOptimize(console.frame().data());
  }
}
BENCHMARK(continueBannerStrings);

BENCHMARK_MAIN();
