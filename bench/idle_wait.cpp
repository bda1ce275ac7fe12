// SPDX-License-Identifier: GPL-3.0-or-later
// A program that waits for keys in the real window for a while and then ends,
// for bench/idle_cpu.sh to measure; it shows a test card and echoes what is
// typed, so a look at the window shows the scaling and the keys too.
//   idle_wait [SECONDS]   (default 12)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "platform/sdl/sdl_platform.h"

using namespace suite;

namespace {

void drawTestCard(Console& console) {
  console.setGraphicsMode(true);
  console.drawBox(0, 0, 319, 199, 3);
  for (int colour = 1; colour <= 3; ++colour) console.fillBox(20 + 60 * colour, 60, 69 + 60 * colour, 109, colour);
  for (int x = 20; x < 300; x += 2) console.drawLine(x, 130, x, 150, 1);  // one-pixel stripes show any smearing
  console.drawLine(20, 180, 70, 195, 2);
  console.moveCursor(3, 3);
  console.printText("Waiting for keys in the real window.");
  console.moveCursor(22, 3);
  console.printText("Typed: ");
  console.setCursorVisible(true);
  console.setCursorShape(7);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 12;
  auto opened = openSdlPlatform(windowTitled("IDLE WAIT"));
  if (!opened) {
    std::fprintf(stderr, "idle_wait: cannot open a window: %s\n", opened.problem().c_str());
    return 1;
  }
  const std::unique_ptr<Platform> platform = *std::move(opened);
  try {
    Console console(*platform);
    drawTestCard(console);
    const double start = console.secondsSinceMidnight();
    while (std::fmod(console.secondsSinceMidnight() - start + secondsPerDay, secondsPerDay) < seconds) {
      const Key key = console.readKey();
      if (key.isCharacter() && key.character() >= 32 && key.character() < 127 && console.cursorRow() == 22) {
        console.printText(std::string(1, key.character()));
        console.playTune("mb l64 o3 c");
      }
    }
  } catch (const SuiteStop&) {
  }
  return 0;
}
