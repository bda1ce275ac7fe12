#include "tests/e2e/screen_cues.h"

#include "console/console.h"
#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"

namespace suite::testing {

namespace {

constexpr int bannerTop = 177;

// The banner's strokes on a clear screen, drawn from the catalogue as the lessons draw them.
FrameBuffer bannerStrokes() {
  HeadlessPlatform platform({});
  Console console(platform);
  console.setGraphicsMode(true);
  console.clearScreen();
  for (const std::string_view strokes : images::continueBannerStrings()) console.drawString(strokes);
  return console.frame();
}

}  // namespace

bool showsText(const ScreenRgb& screen, std::string_view text) {
  const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
  for (int row = 1; row <= 25; ++row)
    if (rowText(frame, row).find(text) != std::string::npos) return true;
  return false;
}

bool showsContinueBanner(const ScreenRgb& screen) {
  static const FrameBuffer banner = bannerStrokes();
  const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
  int strokes = 0;
  for (int i = bannerTop * screenWidth; i < screenWidth * screenHeight; ++i) {
    if (banner[i] == 0) continue;
    if (frame[i] != banner[i]) return false;
    ++strokes;
  }
  return strokes > 0;
}

}  // namespace suite::testing
