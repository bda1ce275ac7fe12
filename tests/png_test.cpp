// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG files the suite writes, read back with libpng's own reader.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "tools/png_writer.h"

namespace suite {
namespace {

// Checks the PNG writer by reading its files back in two ways. decode uses libpng's simplified
// reader and gets the RGBA pixels a viewer would show; readStoredPalette uses the row-level reader
// and gets the palette and indices as the file holds them, which the conversion to RGBA loses. The
// tests write to a ScratchPng path, read it back one way and compare, partly through
// expectDecodesTo and expectScreenOrder. One test runs suite-sim itself, and the last one expects
// bad images to be turned down.
struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;    // four bytes a pixel
  png_uint_32 colourMapEntries = 0;  // 0 for an image without a palette
};

// A failed read is recorded as a test failure and leaves width and height at 0, since they are set
// last. The callers assert the size before they index rgba, so they stop there.
Decoded decode(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return out;
  }
  // This has to come before the format is overwritten: asking for RGBA clears the flag that tells
  // a palette image from others.
  if (image.format & PNG_FORMAT_FLAG_COLORMAP) out.colourMapEntries = image.colormap_entries;
  image.format = PNG_FORMAT_RGBA;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, which is the layout PNG_IMAGE_SIZE was asked
  // for and the 4 * i indexing in the tests relies on.
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
    return out;
  }
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  return out;
}

// A palette image as stored: its palette in file order and one index a pixel.
struct StoredPalette {
  int bitDepth = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;
};

StoredPalette readStoredPalette(const std::string& path) {
  StoredPalette out;
  // libpng does not close a file handed to it with png_init_io, so the pointer closes it on each
  // way out of the function.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return out;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  // libpng reports an error by jumping back to this point, so the branch runs when a call further
  // down fails. It returns a new, empty StoredPalette, not the half-filled one.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << path << " cannot be read";
    return {};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    ADD_FAILURE() << path << " is no palette image";
    return {};
  }
  // Read before png_read_update_info, after which the info would give the unpacked depth of 8 and
  // not the stored one.
  out.bitDepth = png_get_bit_depth(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &colours, &count);
  for (int i = 0; i < count; ++i) out.palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
  png_set_packing(png);  // one byte an index, the index itself
  png_read_update_info(png, info);
  const auto width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  out.indices.resize(static_cast<std::size_t>(width) * height);
  // Each pointer marks the start of a row inside indices, width bytes after the one before. The
  // vector already has its full size, so the pointers stay valid while png_read_image writes
  // through them.
  for (png_uint_32 y = 0; y < height; ++y) rows.push_back(&out.indices[static_cast<std::size_t>(y) * width]);
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

// A failing ASSERT leaves just this function, so a caller that loops over cases goes on to its
// next one. The palette's size is asserted first because the loop after it indexes four entries.
void expectScreenOrder(const StoredPalette& stored, DisplayMode mode, const FrameBuffer& shown) {
  const std::array<Rgb, 4> palette = paletteFor(mode);
  EXPECT_EQ(stored.bitDepth, 2);
  ASSERT_EQ(stored.palette.size(), 4u) << "every colour of the screen, shown or not";
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(stored.palette[i].r == palette[i].r && stored.palette[i].g == palette[i].g &&
                stored.palette[i].b == palette[i].b)
        << "entry " << i;
  // std::equal is given no end for the second range, so unequal sizes would let it read past the
  // stored indices.
  ASSERT_EQ(stored.indices.size(), shown.size());
  EXPECT_TRUE(std::equal(shown.begin(), shown.end(), stored.indices.begin())) << "index i is the screen's colour i";
}

// The box in colour 2, the block in colour 1 and the text over the empty background give the
// picture several colours, and the cursor is laid over them as on the real screen.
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
    // The overload with an error code does not throw, which a destructor must not do. A file that
    // was never written is no error either.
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
    // Pixel i takes bytes 4 * i to 4 * i + 3, and alpha must be 255 because these images have no
    // transparent entry. ASSERT stops at the first wrong pixel, so a bad file gives one message
    // and not thousands.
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
  // The low byte of i goes to red and the rest to green, so all 1200 pixels differ: pixel 300 is
  // {44, 1, 7}. A PNG palette holds at most 256 colours, so the file cannot have one.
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
  // Ten indices make two rows of five and use each of the four entries. The last argument names
  // entry 0 as the transparent one.
  ASSERT_TRUE(writeIndexedPng(path, 5, 2, pixels, palette, 0));

  const Decoded png = decode(path);
  ASSERT_EQ(png.width, 5);
  ASSERT_EQ(png.height, 2);
  EXPECT_EQ(png.colourMapEntries, 4u) << "a palette image, not RGB";
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb& want = palette[pixels[i]];
    const std::uint8_t* q = &png.rgba[4 * i];
    EXPECT_EQ(q[3], pixels[i] == 0 ? 0 : 255) << "pixel " << i;
    // For the transparent entry only alpha is compared, as its colour is not seen.
    if (pixels[i] != 0) {
      EXPECT_TRUE(q[0] == want.r && q[1] == want.g && q[2] == want.b) << "pixel " << i;
    }
  }
}

// Screens whose colours come in other orders, or are not all there: the
// palette is the screen's own each time, so index i is colour i.
TEST(PngTest, AScreenKeepsTheScreensOwnPaletteOrderInEveryFile) {
  struct Case {
    const char* what;
    DisplayMode mode;
    std::vector<std::uint8_t> firstPixels;  // the rest of the screen is black
    CursorOverlay cursor;
  };
  const Case cases[] = {
      {"white first, then magenta and cyan", DisplayMode::colour, {3, 2, 1, 0}, {}},
      {"black only", DisplayMode::colour, {}, {}},
      {"magenta first, no white", DisplayMode::colour, {2, 2, 1}, {}},
      {"the text screen's greys, white from the cursor", DisplayMode::text, {1}, {true, 2, 3, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameBuffer frame{};
    std::copy(c.firstPixels.begin(), c.firstPixels.end(), frame.begin());
    // Made inside the loop, so each case's file is gone before the next case writes one of the
    // same name.
    const ScratchPng scratch("order");
    const std::string& path = scratch.path;
    ASSERT_TRUE(writeScreenPng(path, frame, c.mode, c.cursor));
    // The expected indices include the cursor, because the last case's frame holds only 0 and 1 by
    // itself.
    expectScreenOrder(readStoredPalette(path), c.mode, screenIndices(frame, c.cursor));
  }
}

// What suite-sim writes: the missing menu file's text screen shows black
// and white alone, yet white is entry 3.
TEST(PngTest, SuiteSimWritesTheScreenInItsOwnPaletteOrder) {
  const ScratchPng scratch("sim");
  const std::string& png = scratch.path;
  // An empty folder of this run's own, where no menu file is found.
  const std::filesystem::path folder = png + ".d";
  std::filesystem::create_directories(folder);
  // Removes the folder when the test ends, also when an ASSERT returns early.
  struct Removed {
    std::filesystem::path folder;
    ~Removed() { std::filesystem::remove_all(folder); }
  } removed{folder};
  const std::string command =
      std::string("'") + SUITE_SIM + "' quorix --dir '" + folder.string() + "' --png '" + png + "' 2>/dev/null";
  // Only a shell that could not be started counts as a failure here. suite-sim ends with status 1
  // when the menu file is missing, so its status cannot be asked to be 0; a picture it did not
  // write is reported by readStoredPalette.
  ASSERT_NE(std::system(command.c_str()), -1);
  const StoredPalette stored = readStoredPalette(png);
  ASSERT_EQ(stored.palette.size(), 4u);
  EXPECT_EQ(stored.palette[3].r, 0xFF);
  EXPECT_TRUE(std::any_of(stored.indices.begin(), stored.indices.end(), [](std::uint8_t i) { return i == 3; }))
      << "the message is there, in white";
  EXPECT_TRUE(
      std::all_of(stored.indices.begin(), stored.indices.end(), [](std::uint8_t i) { return i == 0 || i == 3; }));
}

TEST(PngTest, BadImagesAreRefused) {
  const ScratchPng scratch("bad");
  const std::string& path = scratch.path;
  const std::array<Rgb, 4> palette = paletteFor(DisplayMode::colour);
  // 100 pixels are far too few for a whole screen. Each of these calls has one thing wrong with
  // it, and the writer has to answer false, not throw.
  EXPECT_FALSE(writePng(path, screenWidth, screenHeight, std::vector<Rgb>(100)));
  EXPECT_FALSE(writeIndexedPng(path, 2, 1, {0, 4}, palette)) << "an index outside the palette";
  EXPECT_FALSE(writeIndexedPng(path, 2, 2, {0, 1}, palette)) << "too few pixels";
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", 1, 1, {Rgb{0, 0, 0}}));
}

}  // namespace
}  // namespace suite
