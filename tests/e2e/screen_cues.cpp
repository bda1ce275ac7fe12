// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/screen_cues.h"

#include "console/console.h"
#include "images/catalogue.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"

namespace suite::testing {

namespace {

// Turns a screen read from the window into palette indices and looks in them for known shapes:
// text row by row, large digits against the catalogue's glyphs, and the continue banner against a
// reference drawn on a headless console. The tests wait on these answers before they type.
constexpr int bannerTop = 177;

// The banner's strokes on a clear screen, drawn from the catalogue as the lessons draw them.
FrameBuffer bannerStrokes() {
  HeadlessPlatform platform({});
  Console console(platform);
  console.setGraphicsMode(true);
  // Starting from a clear screen leaves the strokes as the only nonzero pixels, which the
  // comparison relies on.
  console.clearScreen();
  for (const std::string_view strokes : images::continueBannerStrings()) console.drawString(strokes);
  return console.frame();
}

// The large white digit whose 14 x 14 cell starts at (x, y), or -1.
int largeDigitAt(const FrameBuffer& frame, int x, int y) {
  // A digit matches only if its whole cell does: 0 where the glyph is 0, and 3 everywhere else.
  for (int d = 0; d <= 9; ++d) {
    const ImageBlock glyph = images::buildImage(images::digitGlyph(d));
    bool same = true;
    for (int gy = 0; same && gy < glyph.height(); ++gy)
      for (int gx = 0; same && gx < glyph.width(); ++gx)
        same = frame[(y + gy) * screenWidth + x + gx] == (glyph.pixel(gx, gy) == 0 ? 0 : 3);
    if (same) return d;
  }
  return -1;
}

}  // namespace

std::pair<int, int> factOnScreen(const FrameBuffer& frame) {
  return {largeDigitAt(frame, 50, 150), largeDigitAt(frame, 107, 150)};
}

bool showsText(const ScreenRgb& screen, std::string_view text) {
  const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
  for (int row = 1; row <= 25; ++row)
    if (rowText(frame, row).find(text) != std::string::npos) return true;
  return false;
}

bool showsLetters(const ScreenRgb& screen, std::string_view pcText) {
  const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
  for (int row = 1; row <= 25; ++row) {
    std::string letters;
    for (int column = 1; column <= 40; ++column) {
      const int c = letterInCell(frame, row, column);
      // A cell without a readable letter still fills one place, so the letters on either side
      // cannot join into a false match.
      letters += c > 0 ? static_cast<char>(c) : '\x01';
    }
    if (letters.find(pcText) != std::string::npos) return true;
  }
  return false;
}

bool showsContinueBanner(const ScreenRgb& screen) {
  // Drawn once, on the first call, since the waits ask this of screen after screen.
  static const FrameBuffer banner = bannerStrokes();
  const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
  int strokes = 0;
  for (int i = bannerTop * screenWidth; i < screenWidth * screenHeight; ++i) {
    // Pixels outside the strokes are not compared, so other things drawn there do not matter.
    if (banner[i] == 0) continue;
    if (frame[i] != banner[i]) return false;
    ++strokes;
  }
  // With no strokes in the reference, every screen would otherwise pass.
  return strokes > 0;
}

}  // namespace suite::testing
