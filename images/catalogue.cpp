// Stand-in pictures until the drawn art is generated: exact digits, and plain
// outlines of the exact table lengths for the teachers, animals and banner.
#include "images/catalogue.h"

#include <array>
#include <string>
#include <vector>

namespace suite::images {

namespace {

constexpr std::array<std::array<const char*, 14>, 10> digitArt = {{
    {".............."
     ".............."
     "......cccc...."
     "....cccccccc.."
     "...cccc..cccc."
     "...ccc....ccc."
     "...ccc....ccc."
     "...ccc....ccc."
     "...ccc....ccc."
     "...cccc..cccc."
     "....cccccccc.."
     "......cccc...."
     ".............."
     ".............."},
    {".............."
     ".............."
     "......ccc....."
     "....ccccc....."
     "....ccccc....."
     "......ccc....."
     "......ccc....."
     "......ccc....."
     "......ccc....."
     "......ccc....."
     "......ccc....."
     "......ccc....."
     ".............."
     ".............."},
    {".............."
     ".............."
     "....cccccc...."
     "...cccccccc..."
     "...ccc..ccc..."
     "........ccc..."
     ".......ccc...."
     "......ccc....."
     ".....ccc......"
     "....ccc......."
     "...cccccccc..."
     "...cccccccc..."
     ".............."
     ".............."},
    {".............."
     ".............."
     "....cccccc...."
     "...cccccccc..."
     "...ccc..ccc..."
     "........ccc..."
     "......cccc...."
     "......cccc...."
     "........ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "....cccccc...."
     ".............."
     ".............."},
    {".............."
     ".............."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "...cccccccc..."
     "........ccc..."
     "........ccc..."
     "........ccc..."
     "........ccc..."
     ".............."
     ".............."},
    {".............."
     ".............."
     "...ccccccc...."
     "...ccccccc...."
     "...ccc........"
     "...ccc........"
     "...ccccccc...."
     "...cccccccc..."
     "........ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "....cccccc...."
     ".............."
     ".............."},
    {".............."
     ".............."
     ".....ccccc...."
     "....cccccc...."
     "...cccc......."
     "...ccc........"
     "...ccccccc...."
     "...cccccccc..."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "....cccccc...."
     ".............."
     ".............."},
    {".............."
     ".............."
     "...cccccccc..."
     "...cccccccc..."
     "........ccc..."
     ".......ccc...."
     "......ccc....."
     ".....ccc......"
     ".....ccc......"
     ".....ccc......"
     ".....ccc......"
     ".....ccc......"
     ".............."
     ".............."},
    {".............."
     ".............."
     "....cccccc...."
     "...cccccccc..."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "....cccccc...."
     "....cccccc...."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "....cccccc...."
     ".............."
     ".............."},
    {".............."
     ".............."
     "....cccccc...."
     "...cccccccc..."
     "...ccc..ccc..."
     "...ccc..ccc..."
     "...cccccccc..."
     "....ccccccc..."
     "........ccc..."
     ".......cccc..."
     "....cccccc...."
     "....ccccc....."
     ".............."
     ".............."},
}};

int colourOf(char c) { return c == 'c' ? 1 : c == 'm' ? 2 : c == 'w' ? 3 : 0; }

ImageTable tableOf(const ImageBlock& block, int count) {
  ImageTable table;
  for (int k = 1; k <= count; ++k) table.push_back(block.word(static_cast<std::size_t>(k)));
  return table;
}

struct Stored {
  std::string name;
  ImageTable table;
  TableImage image;
};

Stored* makeDigit(int digit) {
  ImageBlock block(14, 14);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x) block.setPixel(x, y, colourOf(digitArt[digit][y][x]));
  auto* s = new Stored{"digit" + std::to_string(digit), tableOf(block, 30), {}};
  s->image = {s->name, 14, 14, s->table};
  return s;
}

// An outline in colour 3 over the rows the table reaches in full.
Stored* makeOutline(std::string name, int width, int height, int count) {
  ImageBlock block(width, height);
  const int rows = (2 * (count + 1) - 4) / block.rowBytes();
  for (int x = 0; x < width; ++x) {
    block.setPixel(x, 0, 3);
    block.setPixel(x, rows - 1, 3);
  }
  for (int y = 0; y < rows; ++y) {
    block.setPixel(0, y, 3);
    block.setPixel(width - 1, y, 3);
  }
  auto* s = new Stored{std::move(name), tableOf(block, count), {}};
  s->image = {s->name, width, height, s->table};
  return s;
}

}  // namespace

const TableImage& digitGlyph(int digit) {
  static const std::array<Stored*, 10> digits = [] {
    std::array<Stored*, 10> all{};
    for (int d = 0; d < 10; ++d) all[d] = makeDigit(d);
    return all;
  }();
  return digits[static_cast<std::size_t>(digit < 0 || digit > 9 ? 0 : digit)]->image;
}

const TableImage& teacherPointing() {
  static const Stored* s = makeOutline("teacherPointing", 71, 87, 765);
  return s->image;
}

const TableImage& teacherArmsOpen() {
  static const Stored* s = makeOutline("teacherArmsOpen", 76, 82, 750);
  return s->image;
}

const TableImage& countPicture(int number) {
  static const std::array<Stored*, 7> pictures = [] {
    constexpr int counts[7] = {97, 97, 96, 88, 96, 96, 99};
    std::array<Stored*, 7> all{};
    for (int i = 0; i < 7; ++i)
      all[i] = makeOutline("countPicture" + std::to_string(i + 1), i == 6 ? 38 : 31, 26, counts[i]);
    return all;
  }();
  return pictures[static_cast<std::size_t>(number < 1 || number > 7 ? 0 : number - 1)]->image;
}

const TableImage& creditsBanner() {
  static const Stored* s = makeOutline("creditsBanner", 151, 41, 496);
  return s->image;
}

ImageBlock buildImage(const TableImage& image) { return loadImageTable(image.width, image.height, image.table); }

}  // namespace suite::images
