// PNG and WAV files of what the suite showed and played, with no library
// beyond the standard one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_pixels.h"

namespace suite {

// An RGB image of any size, written as an 8-bit PNG; false when the pixels do
// not fill width x height or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels);

bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace suite
