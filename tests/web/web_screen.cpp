// SPDX-License-Identifier: GPL-3.0-or-later
// The browser tests' eyes, from the same code as the real-window tests':
//   web-screen twin PROGRAM KEYS [LANGUAGE]
//                                  the headless twin's screen, 320 x 200 RGB bytes on stdout,
//                                  in English or LANGUAGE
//   web-screen read                reads such bytes on stdin and prints the 25 text rows, then
//                                  "banner" when the continue banner is at the foot of the screen,
//                                  then "fact A B": the large digits of a facts lesson's equation
//                                  (-1 where none is)
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "base/catalogue.h"
#include "base/language_choice.h"
#include "images/catalogue.h"
#include "platform/screen_text.h"
#include "tests/e2e/headless_twin.h"
#include "tests/e2e/screen_cues.h"

using namespace suite;

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "twin" && (argc == 4 || argc == 5)) {
    if (argc == 5) useLanguage(availableLanguageOf(argv[4]).value_or(englishCode));
    const testing::ScreenRgb screen = testing::headlessScreen(argv[2], argv[3]).pixels;
    std::fwrite(screen.data(), sizeof(Rgb), screen.size(), stdout);
    return 0;
  }
  if (command == "read" && argc == 2) {
    const std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    testing::ScreenRgb screen(screenWidth * screenHeight);
    if (bytes.size() != screen.size() * sizeof(Rgb)) {
      std::fprintf(stderr, "web-screen read: %zu bytes, not a 320 x 200 RGB screen\n", bytes.size());
      return 2;
    }
    for (std::size_t i = 0; i < screen.size(); ++i)
      screen[i] = {static_cast<std::uint8_t>(bytes[3 * i]), static_cast<std::uint8_t>(bytes[3 * i + 1]),
                   static_cast<std::uint8_t>(bytes[3 * i + 2])};
    const FrameBuffer frame = testing::paletteIndices(screen, DisplayMode::colour);
    for (int row = 1; row <= 25; ++row) std::printf("%s\n", rowText(frame, row).c_str());
    std::printf("%s\n", testing::showsContinueBanner(screen) ? "banner" : "no banner");
    // Where Do it yourself puts the two numbers to add.
    const auto [first, second] = testing::factOnScreen(frame);
    std::printf("fact %d %d\n", first, second);
    return 0;
  }
  std::fprintf(stderr, "usage: web-screen twin PROGRAM KEYS [LANGUAGE] | web-screen read\n");
  return 2;
}
