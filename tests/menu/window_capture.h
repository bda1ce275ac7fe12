// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a real X window back as RGB pixels, with xwd where it is installed
// and ImageMagick's import otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace suite::testing {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

struct WindowPicture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;  // row after row
  const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The tool used for captures, or empty when neither is installed.
std::string captureTool();

// Nothing, with `error` set, when the window cannot be read.
std::optional<WindowPicture> captureWindow(const std::string& windowId, std::string& error);

// The two formats the capture tools write, exposed for their own checks.
std::optional<WindowPicture> parseXwd(const std::string& bytes, std::string& error);
std::optional<WindowPicture> parsePpm(const std::string& bytes, std::string& error);

}  // namespace suite::testing
