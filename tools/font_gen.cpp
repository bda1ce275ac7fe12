// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: rasterises a TrueType conversion of the PC's 8 x 8 ROM font at
// 8 pixels and writes the C++ table of the PC character set. The build fails
// when a code is missing, reaches outside its cell, or repeats another code's
// picture, naming the code.
//   font-gen FONT.ttf OUTPUT.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/code_page_437.h"
#include "platform/font.h"
#include "tools/font_check.h"

using namespace suite;

namespace {

constexpr int cellSize = 8;

bool fail(const std::string& message) {
  std::fprintf(stderr, "font-gen: %s\n", message.c_str());
  return false;
}

// The converted ROM fonts put every pixel on the pixel grid at 8 pixels an em,
// so a monochrome rendering gives the ROM's bits exactly.
bool rasterise(FT_Face face, int code, Glyph& glyph) {
  const std::string name = "code " + std::to_string(code);
  const FT_UInt index = FT_Get_Char_Index(face, pcCharacterSet[code]);
  if (index == 0) return fail(name + " is not in the font");
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO)) return fail(name + " cannot be rendered");
  const FT_GlyphSlot slot = face->glyph;
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return fail(name + " did not render as single bits");
  const int baseline = static_cast<int>(face->size->metrics.ascender >> 6);
  glyph = {};
  for (unsigned row = 0; row < slot->bitmap.rows; ++row) {
    for (unsigned column = 0; column < slot->bitmap.width; ++column) {
      if (!(slot->bitmap.buffer[row * slot->bitmap.pitch + column / 8] & (0x80 >> (column % 8)))) continue;
      const int y = baseline - slot->bitmap_top + static_cast<int>(row);
      const int x = slot->bitmap_left + static_cast<int>(column);
      if (y < 0 || y >= cellSize || x < 0 || x >= cellSize)
        return fail(name + " reaches outside its 8 x 8 cell: the font is not an 8 x 8 pixel font");
      glyph[y] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return true;
}

bool readFont(const char* path, std::array<Glyph, 256>& font) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) return fail("FreeType does not start");
  FT_Face face;
  bool ok = false;
  if (FT_New_Face(library, path, 0, &face)) {
    fail(std::string("cannot read the font ") + path);
  } else {
    ok = !FT_Set_Pixel_Sizes(face, 0, cellSize) || fail("the font has no 8-pixel size");
    for (int code = 0; ok && code < 256; ++code) ok = rasterise(face, code, font[code]);
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font-gen FONT.ttf OUTPUT.cpp\n");
    return 2;
  }
  std::array<Glyph, 256> font{};
  if (!readFont(argv[1], font)) return 1;
  if (const auto shared = firstSharedPicture(font)) {
    fail("code " + std::to_string(shared->code) + " shows the same picture as code " + std::to_string(shared->sameAs));
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Made by font-gen from " << argv[1] << "; do not edit.\n"
      << "#include \"platform/font.h\"\n\nnamespace suite {\n\nnamespace {\n"
      << "constexpr Glyph pcFont[256] = {\n";
  for (int code = 0; code < 256; ++code) {
    out << "    {";
    for (int r = 0; r < cellSize; ++r) out << (r ? ", " : "") << static_cast<int>(font[code][r]);
    out << "},  // " << code << "\n";
  }
  out << "};\n}  // namespace\n\nconst Glyph& glyphFor(unsigned char code) { return pcFont[code]; }\n\n"
      << "}  // namespace suite\n";
  return out ? 0 : 1;
}
