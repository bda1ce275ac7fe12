// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/menu/window_capture.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace suite::testing {

namespace {

// Takes a picture of an X window by running whichever capture tool the shell can find, and turns
// the bytes that tool prints into rows of 8-bit RGB pixels. captureWindow picks the tool and hands
// its whole output to the matching parser, parseXwd or parsePpm. A failed run is not noticed as
// such: its output is short or empty, and the parser's checks turn that into an error text and an
// empty optional.
bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

// The command's exit status is dropped, and a pipe that cannot be opened gives an empty string, so
// callers judge a run by its bytes alone.
std::string runAndRead(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The most significant byte comes first. Going through unsigned char keeps a byte of 0x80 or more
// from being sign-extended over the higher bits. The caller must make sure that at + 3 lies inside
// the string.
std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// A colour channel under its mask, stretched to 0-255.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
  // Without this the search below for the lowest set bit would never find one.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const std::uint32_t top = mask >> shift;
  // With mask 0xF800 the shift is 11 and top is 31, so a channel value of 16 becomes 16 * 255 / 31
  // = 131, and 31 becomes 255.
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

std::string captureTool() {
  if (onPath("xwd")) return "xwd";
  if (onPath("import")) return "import";
  return {};
}

std::optional<WindowPicture> captureWindow(const std::string& windowId, std::string& error) {
  const std::string tool = captureTool();
  if (tool == "xwd") return parseXwd(runAndRead("xwd -silent -id " + windowId + " 2>/dev/null"), error);
  if (tool == "import") return parsePpm(runAndRead("import -window " + windowId + " ppm:- 2>/dev/null"), error);
  error = "neither xwd nor import is installed";
  return std::nullopt;
}

std::optional<WindowPicture> parseXwd(const std::string& bytes, std::string& error) {
  constexpr std::size_t headerFields = 25;
  // The highest field read below is number 19, so these 100 bytes cover each call of field.
  if (bytes.size() < headerFields * 4) {
    error = "xwd wrote " + std::to_string(bytes.size()) + " bytes";
    return std::nullopt;
  }
  auto field = [&](int i) { return bigEndian32(bytes, 4 * static_cast<std::size_t>(i)); };
  const std::uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16), colours = field(19);
  if (format != 2 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    error = "an xwd picture of format " + std::to_string(format) + " with " + std::to_string(bitsPerPixel) +
            " bits a pixel";
    return std::nullopt;
  }
  // The pixels come after the header and a colour table of 12 bytes an entry: a header of 107
  // bytes with 256 colours puts them at 107 + 3072 = 3179.
  const std::size_t start = headerSize + 12 * static_cast<std::size_t>(colours);
  if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) {
    error = "a cut-off xwd picture";
    return std::nullopt;
  }
  WindowPicture picture{static_cast<int>(width), static_cast<int>(height), {}};
  picture.pixels.reserve(static_cast<std::size_t>(width) * height);
  const std::size_t pixelBytes = bitsPerPixel / 8;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows are stepped by bytesPerLine, not by width times pixelBytes, because a row can end in
      // padding: five 24-bit pixels fill 15 bytes of a 16-byte line.
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * pixelBytes;
      std::uint32_t pixel = 0;
      for (std::size_t k = 0; k < pixelBytes; ++k) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k]));
        // Bytes 11 22 33 (hex) give 0x332211 when byteOrder is 0, least significant first, and
        // 0x112233 otherwise.
        pixel |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (pixelBytes - 1 - k));
      }
      picture.pixels.push_back({channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)});
    }
  return picture;
}

std::optional<WindowPicture> parsePpm(const std::string& bytes, std::string& error) {
  std::istringstream in(bytes);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  in >> magic >> width >> height >> maximum;
  // Just one whitespace byte parts the maximum from the samples. Skipping more could swallow a
  // first sample that happens to have the value of a space.
  in.get();
  if (magic != "P6" || width <= 0 || height <= 0 || maximum <= 0 || maximum > 65535) {
    error = "not a PPM picture (" + std::to_string(bytes.size()) + " bytes)";
    return std::nullopt;
  }
  const std::size_t sampleBytes = maximum > 255 ? 2 : 1;
  const auto start = static_cast<std::size_t>(in.tellg());
  const std::size_t count = static_cast<std::size_t>(width) * height;
  if (bytes.size() < start + 3 * sampleBytes * count) {
    error = "a cut-off PPM picture";
    return std::nullopt;
  }
  auto sample = [&](std::size_t i) {
    const std::size_t at = start + sampleBytes * i;
    unsigned value = static_cast<unsigned char>(bytes[at]);
    if (sampleBytes == 2) value = value << 8 | static_cast<unsigned char>(bytes[at + 1]);
    // Scales to 0-255 whatever the maximum: 32768 of 65535 becomes 127. The largest product, 65535
    // * 255, still fits in an unsigned int.
    return static_cast<std::uint8_t>(value * 255 / static_cast<unsigned>(maximum));
  };
  WindowPicture picture{width, height, {}};
  picture.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    picture.pixels.push_back({sample(3 * i), sample(3 * i + 1), sample(3 * i + 2)});
  return picture;
}

}  // namespace suite::testing
