// SPDX-License-Identifier: GPL-3.0-or-later
// PNG and WAV files of what the suite showed and played. PNGs go through
// libpng, compressed: a screen of the suite takes a few kilobytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/screen_pixels.h"

namespace suite {

// An RGB image of any size, written as an 8-bit PNG; false when the pixels do
// not fill width x height or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels);

// pixels: one palette index a pixel, row after row. Written with as few bits a
// pixel as the palette needs (two for the suite's four colours); the entry
// `transparent`, if given, is fully transparent. False on an index outside
// the palette, pixels that do not fill width x height, or a file that cannot
// be written.
bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     std::span<const Rgb> palette, std::optional<int> transparent = std::nullopt);

// The 320 x 200 screen as the child sees it (the cursor drawn in), as a
// palette image whose entry i is the screen's colour i in every file, the
// colours it does not show included, so that a tool reads the suite's own
// indices from any picture.
bool writeScreenPng(const std::string& path, const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor);

bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples);

}  // namespace suite
