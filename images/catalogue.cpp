// SPDX-License-Identifier: GPL-3.0-or-later
#include "images/catalogue.h"

#include <array>

#include "images/image_tables.h"

namespace suite::images {

namespace {

// Stored as the lessons load them, 1 to 9 and then 0, so index 0 is digit 1.
constexpr std::array<TableImage, 10> digits = {{
    {"digitGlyph1", 14, 14, tables::digitGlyph1},
    {"digitGlyph2", 14, 14, tables::digitGlyph2},
    {"digitGlyph3", 14, 14, tables::digitGlyph3},
    {"digitGlyph4", 14, 14, tables::digitGlyph4},
    {"digitGlyph5", 14, 14, tables::digitGlyph5},
    {"digitGlyph6", 14, 14, tables::digitGlyph6},
    {"digitGlyph7", 14, 14, tables::digitGlyph7},
    {"digitGlyph8", 14, 14, tables::digitGlyph8},
    {"digitGlyph9", 14, 14, tables::digitGlyph9},
    {"digitGlyph0", 14, 14, tables::digitGlyph0},
}};

constexpr std::array<TableImage, 7> countPictures = {{
    {"countPicture1", 31, 26, tables::countPicture1},
    {"countPicture2", 31, 26, tables::countPicture2},
    {"countPicture3", 31, 26, tables::countPicture3},
    {"countPicture4", 31, 26, tables::countPicture4},
    {"countPicture5", 31, 26, tables::countPicture5},
    {"countPicture6", 31, 26, tables::countPicture6},
    {"countPicture7", 38, 26, tables::countPicture7},
}};

constexpr TableImage pointing{"teacherPointing", 71, 87, tables::teacherPointing};
constexpr TableImage armsOpen{"teacherArmsOpen", 76, 82, tables::teacherArmsOpen};
constexpr TableImage credits{"creditsBanner", 151, 41, tables::creditsBanner};

}  // namespace

// Out-of-range numbers are a caller's slip; they get a valid picture rather
// than a read past the end of the catalogue.
const TableImage& digitGlyph(int digit) {
  // Digit 5 gives index 4; 0 gives index 9, the last entry, and so does a number such as 12 or -1.
  return digits[static_cast<std::size_t>(digit >= 1 && digit <= 9 ? digit - 1 : 9)];
}

const TableImage& teacherPointing() { return pointing; }

const TableImage& teacherArmsOpen() { return armsOpen; }

const TableImage& countPicture(int number) {
  // Picture 7 gives index 6, while 0 or 8 falls back to index 0, the first picture.
  return countPictures[static_cast<std::size_t>(number >= 1 && number <= 7 ? number - 1 : 0)];
}

const TableImage& creditsBanner() { return credits; }

// Size and table come from the same entry, so they cannot be paired wrongly here.
ImageBlock buildImage(const TableImage& image) { return loadImageTable(image.width, image.height, image.table); }

}  // namespace suite::images
