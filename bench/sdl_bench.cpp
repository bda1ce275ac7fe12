// How long showing one changed frame in the real window takes: the colour
// conversion, the upload, the two-step scale and the present. Without a
// display the window is a hidden one of SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.h"

using namespace suite;

static void presentFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto platform = openSdlPlatform(windowTitled("SDL BENCH"), error);
  if (!platform) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  FrameBuffer frames[2]{};
  for (int i = 0; i < screenWidth * screenHeight; ++i) {
    frames[0][i] = static_cast<std::uint8_t>((i / 7) & 3);
    frames[1][i] = static_cast<std::uint8_t>((i / 5) & 3);
  }
  const CursorOverlay cursor{true, 12, 20, 7, 7};
  int which = 0;
  for (auto _ : state) {
    platform->showFrame(frames[which], DisplayMode::colour, cursor);
    which ^= 1;
  }
}
BENCHMARK(presentFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();

BENCHMARK_MAIN();
