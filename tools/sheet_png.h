// A small PNG for the contact sheet: four palette colours at two bits a pixel,
// deflated with fixed codes and run matches, so the sheet can live in the
// repository at a few dozen kilobytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/png_writer.h"

namespace suite {

// pixels: one palette index (0-3) a pixel, row after row.
bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     const std::array<Rgb, 4>& palette);

}  // namespace suite
