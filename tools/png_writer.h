// PNG and WAV files of what the suite showed and played, with no library
// beyond the standard one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace suite {

struct Rgb {
  std::uint8_t r, g, b;
};

// The palette of the screen: black, cyan, magenta, white, and their greys for
// the colour-off and text screens.
std::array<Rgb, 4> paletteFor(DisplayMode mode);

// An RGB image of any size, written as an 8-bit PNG; false when the pixels do
// not fill width x height or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels);

// The screen as the child sees it, cursor included, 320 x 200.
std::vector<Rgb> screenPixels(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor);

bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace suite
