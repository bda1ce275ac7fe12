// The PNG files the suite writes, read back with libpng's own reader.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "tools/png_writer.h"

namespace suite {
namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;    // four bytes a pixel
  png_uint_32 colourMapEntries = 0;  // 0 for an image without a palette
};

Decoded decode(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return out;
  }
  if (image.format & PNG_FORMAT_FLAG_COLORMAP) out.colourMapEntries = image.colormap_entries;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

std::vector<Rgb> drawnScreen() {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.drawBox(0, 0, 319, 199, 2);
  console.fillBox(100, 50, 130, 70, 1);
  console.printText("Png");
  return screenPixels(console.frame(), DisplayMode::colour, console.cursor());
}

// A file of this run's own, gone after it: another user's test, or another
// build's at the same time, may have left or be writing one of the same name.
struct ScratchPng {
  explicit ScratchPng(const std::string& name)
      : path(::testing::TempDir() + "/suite-png-" + std::to_string(::getpid()) + "-" + name + ".png") {}
  ~ScratchPng() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  const std::string path;
};

void expectDecodesTo(const Decoded& png, int width, int height, const std::vector<Rgb>& pixels) {
  ASSERT_EQ(png.width, width);
  ASSERT_EQ(png.height, height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* q = &png.rgba[4 * i];
    ASSERT_TRUE(q[0] == pixels[i].r && q[1] == pixels[i].g && q[2] == pixels[i].b && q[3] == 255) << "pixel " << i;
  }
}

TEST(PngTest, AScreenDecodesToItsPixelsAsASmallPaletteImage) {
  const std::vector<Rgb> pixels = drawnScreen();
  const ScratchPng scratch("screen");
  const std::string& path = scratch.path;
  ASSERT_TRUE(writePng(path, screenWidth, screenHeight, pixels));
  const Decoded png = decode(path);
  expectDecodesTo(png, screenWidth, screenHeight, pixels);
  EXPECT_EQ(png.colourMapEntries, 4u);
  // Stored uncompressed the screen would take 192 KB.
  EXPECT_LT(std::filesystem::file_size(path), 2000u);
}

TEST(PngTest, AnImageOfManyColoursStaysRgb) {
  std::vector<Rgb> pixels;
  for (int i = 0; i < 40 * 30; ++i)
    pixels.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(7)});
  const ScratchPng scratch("many");
  const std::string& path = scratch.path;
  ASSERT_TRUE(writePng(path, 40, 30, pixels));
  const Decoded png = decode(path);
  expectDecodesTo(png, 40, 30, pixels);
  EXPECT_EQ(png.colourMapEntries, 0u);
}

TEST(PngTest, AnIndexedImageKeepsItsPaletteAndItsTransparentEntry) {
  const std::array<Rgb, 4> palette = paletteFor(DisplayMode::colour);
  const std::vector<std::uint8_t> pixels = {0, 1, 2, 3, 3, 2, 1, 0, 1, 1};
  const ScratchPng scratch("indexed");
  const std::string& path = scratch.path;
  ASSERT_TRUE(writeIndexedPng(path, 5, 2, pixels, palette, 0));

  const Decoded png = decode(path);
  ASSERT_EQ(png.width, 5);
  ASSERT_EQ(png.height, 2);
  EXPECT_EQ(png.colourMapEntries, 4u) << "a palette image, not RGB";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& want = palette[pixels[i]];
    const std::uint8_t* q = &png.rgba[4 * i];
    EXPECT_EQ(q[3], pixels[i] == 0 ? 0 : 255) << "pixel " << i;
    if (pixels[i] != 0) {
      EXPECT_TRUE(q[0] == want.r && q[1] == want.g && q[2] == want.b) << "pixel " << i;
    }
  }
}

TEST(PngTest, BadImagesAreRefused) {
  const ScratchPng scratch("bad");
  const std::string& path = scratch.path;
  const std::array<Rgb, 4> palette = paletteFor(DisplayMode::colour);
  EXPECT_FALSE(writePng(path, screenWidth, screenHeight, std::vector<Rgb>(100)));
  EXPECT_FALSE(writeIndexedPng(path, 2, 1, {0, 4}, palette)) << "an index outside the palette";
  EXPECT_FALSE(writeIndexedPng(path, 2, 2, {0, 1}, palette)) << "too few pixels";
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 1, 1, {Rgb{0, 0, 0}}));
}

}  // namespace
}  // namespace suite
