// SPDX-License-Identifier: GPL-3.0-or-later
// What showing one changed frame in the real window costs the suite's
// process (CPU time of all its threads, per frame): the pointing hand moved
// (a strip of rows changes) and a whole new screen, in the 960 x 720 window
// and full screen. Run it on an X server with a 1920 x 1080 screen:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/sdl_bench
// Without a display the window is a hidden one of SDL's offscreen driver.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_platform.h"

using namespace suite;

namespace {

// The suite's own window; the benchmark only sizes it.
SDL_Window* suiteWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// Text-like detail everywhere, so that every row has edges to scale.
FrameBuffer busyScreen(int seed) {
  FrameBuffer frame{};
  for (int i = 0; i < screenWidth * screenHeight; ++i) frame[i] = static_cast<std::uint8_t>((i / (5 + seed)) & 3);
  return frame;
}

// The hand is 16 x 13 pixels and moves 14 rows at a time.
FrameBuffer withHandAt(FrameBuffer frame, int top) {
  for (int y = top; y < top + 13; ++y)
    for (int x = 24; x < 40; ++x) frame[y * screenWidth + x] = 1;
  return frame;
}

void showFrames(benchmark::State& state, bool fullScreen, bool handOnly) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "none", 0);  // no sound device: only the picture is measured
  auto opened = openSdlPlatform(windowTitled("SDL BENCH"));
  if (!opened) {
    state.SkipWithError(("no window: " + opened.problem()).c_str());
    return;
  }
  const std::unique_ptr<Platform> platform = *std::move(opened);
  const FrameBuffer base = busyScreen(0);
  const FrameBuffer frames[2] = {handOnly ? withHandAt(base, 60) : base,
                                 handOnly ? withHandAt(base, 74) : busyScreen(2)};
  const CursorOverlay cursor{};
  platform->showFrame(frames[1], DisplayMode::colour, cursor);
  SDL_Window* window = suiteWindow();
  if (window && fullScreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window && !fullScreen) SDL_SetWindowSize(window, 960, 720);
  for (int i = 0; i < 20; ++i) {
    platform->takeEvents();
    platform->showFrame(frames[i & 1], DisplayMode::colour, cursor);
  }
  int width = 0, height = 0;
  if (window) SDL_GetWindowSize(window, &width, &height);
  int which = 0;
  for (auto _ : state) {
    platform->showFrame(frames[which], DisplayMode::colour, cursor);
    which ^= 1;
  }
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

void handMoved(benchmark::State& state) { showFrames(state, state.range(0) != 0, true); }
void wholeNewScreen(benchmark::State& state) { showFrames(state, state.range(0) != 0, false); }

}  // namespace

// Argument 0: the 960 x 720 window; 1: full screen.
BENCHMARK(handMoved)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(wholeNewScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
