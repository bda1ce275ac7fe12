// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/png_writer.h"

#include <png.h>

#include <algorithm>
#include <fstream>

namespace suite {

namespace {

// Writes pixel grids as PNG files through libpng, and sound samples as a WAV file put together
// byte by byte. `writePng` tries to reduce its colours to a palette and then hands over to
// `writeIndexedPng`, which `writeScreenPng` uses too; both the palette and the plain RGB path end
// in `writeImage`. The pixel count is checked before that, because libpng gets a bare pointer and
// reads width x height pixels from it; widening both sides before multiplying keeps the product
// from overflowing int.
bool fills(int width, int height, std::size_t count) {
  return width > 0 && height > 0 && count == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// libpng's simplified interface keeps its own error handling (no setjmp here)
// and removes a file it could not finish.
bool writeImage(const std::string& path, int width, int height, png_uint_32 format, const void* pixels,
                const std::vector<std::uint8_t>& rgbaMap = {}) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  // Four bytes an entry, so a map of 16 bytes has 4 entries. A plain RGB image has no map: the
  // count is 0 and the pointer below is null.
  image.colormap_entries = static_cast<png_uint_32>(rgbaMap.size() / 4);
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, pixels, 0, rgbaMap.empty() ? nullptr : rgbaMap.data()) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace

// The suite's screens hold four colours; as a palette image at two bits a
// pixel a screen takes one or two kilobytes instead of several.
bool writePng(const std::string& path, int width, int height, const std::vector<Rgb>& pixels) {
  if (!fills(width, height, pixels.size())) return false;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;
  indices.reserve(pixels.size());
  for (const Rgb& p : pixels) {
    auto at = std::find_if(palette.begin(), palette.end(),
                           [&](const Rgb& q) { return q.r == p.r && q.g == p.g && q.b == p.b; });
    if (at == palette.end()) {
      // A 17th colour ends the search and leaves `indices` shorter than `pixels`; that difference
      // is what sends the image down the plain RGB path below.
      if (palette.size() == 16) break;
      at = palette.insert(palette.end(), p);
    }
    indices.push_back(static_cast<std::uint8_t>(at - palette.begin()));
  }
  if (indices.size() == pixels.size()) return writeIndexedPng(path, width, height, indices, palette);
  return writeImage(path, width, height, PNG_FORMAT_RGB, pixels.data());
}

bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     std::span<const Rgb> palette, std::optional<int> transparent) {
  if (!fills(width, height, pixels.size()) || palette.empty() || palette.size() > 256) return false;
  if (std::any_of(pixels.begin(), pixels.end(), [&](std::uint8_t p) { return p >= palette.size(); })) return false;
  std::vector<std::uint8_t> colourMap;
  // Without `transparent` the comparison is false for each entry and all are opaque; given 0,
  // entry 0 keeps its colour but gets alpha 0.
  for (std::size_t i = 0; i < palette.size(); ++i)
    colourMap.insert(colourMap.end(), {palette[i].r, palette[i].g, palette[i].b,
                                       static_cast<std::uint8_t>(transparent == static_cast<int>(i) ? 0 : 255)});
  return writeImage(path, width, height, PNG_FORMAT_RGBA_COLORMAP, pixels.data(), colourMap);
}

bool writeScreenPng(const std::string& path, const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  const FrameBuffer shown = screenIndices(frame, cursor);
  return writeIndexedPng(path, screenWidth, screenHeight, std::vector<std::uint8_t>(shown.begin(), shown.end()),
                         paletteFor(mode));
}

bool writeWav(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  auto le32 = [&](std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
  };
  auto le16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The size leaves out the file's first eight bytes: 36 is WAVE (4), the fmt chunk (8 + 16) and
  // the head of the data chunk (8). 1000 samples give 2000 data bytes and 2036 here.
  le32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le32(16);
  // PCM with one channel of 16-bit samples, hence the sampleRate * 2 bytes a second and the two
  // bytes a frame below.
  le16(1);
  le16(1);
  le32(static_cast<std::uint32_t>(sampleRate));
  le32(static_cast<std::uint32_t>(sampleRate * 2));
  le16(2);
  le16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  le32(dataBytes);
  for (std::int16_t s : samples) le16(static_cast<std::uint16_t>(s));
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace suite
