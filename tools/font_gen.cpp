// Build step: turns a console font (PSF 1 or 2 with a Unicode table, 8 pixels
// wide and 8 high) into the C++ table of the PC character set.
//   font-gen FONT.psf OUTPUT.cpp
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// What each byte of the PC character set (code page 437) shows, as Unicode.
constexpr std::array<std::uint16_t, 256> pcCharacterSet = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

using Glyph = std::array<std::uint8_t, 8>;

// Glyphs the console fonts may lack, drawn by us.
const std::map<int, Glyph> ourGlyphs = {
    {0, {0, 0, 0, 0, 0, 0, 0, 0}},
    {16, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},   // right-pointing triangle
    {17, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},   // left-pointing triangle
    {24, {0x18, 0x3C, 0x7E, 0x18, 0x18, 0x18, 0x18, 0x00}},   // up arrow
    {25, {0x18, 0x18, 0x18, 0x18, 0x7E, 0x3C, 0x18, 0x00}},   // down arrow
    {158, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta sign
    {169, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not sign
    {236, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {239, {0x38, 0x6C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // intersection
    {240, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // identical to
    {255, {0, 0, 0, 0, 0, 0, 0, 0}},                          // no-break space
};

// An 8 x 8 box with a cross: the mark for a glyph nobody has drawn.
constexpr Glyph missingGlyph = {0xFF, 0xC3, 0xA5, 0x99, 0x99, 0xA5, 0xC3, 0xFF};

struct Font {
  std::vector<Glyph> glyphs;
  std::map<std::uint32_t, int> byUnicode;
};

std::uint32_t readLe32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

bool parsePsf(const std::vector<std::uint8_t>& data, Font& font, std::string& error) {
  std::size_t glyphCount = 0, glyphBytes = 0, header = 0;
  bool unicode = false, psf2 = false;
  if (data.size() >= 4 && data[0] == 0x36 && data[1] == 0x04) {
    glyphCount = (data[2] & 1) ? 512 : 256;
    unicode = (data[2] & 2) != 0;
    glyphBytes = data[3];
    header = 4;
  } else if (data.size() >= 32 && readLe32(data, 0) == 0x864AB572u) {
    psf2 = true;
    header = readLe32(data, 8);
    unicode = (readLe32(data, 12) & 1) != 0;
    glyphCount = readLe32(data, 16);
    glyphBytes = readLe32(data, 20);
    if (readLe32(data, 28) != 8) {
      error = "the font is not 8 pixels wide";
      return false;
    }
  } else {
    error = "not a PSF console font";
    return false;
  }
  if (glyphBytes != 8) {
    error = "the font is not 8 pixels high";
    return false;
  }
  if (data.size() < header + glyphCount * glyphBytes) {
    error = "the font file is cut short";
    return false;
  }
  for (std::size_t g = 0; g < glyphCount; ++g) {
    Glyph glyph{};
    for (int r = 0; r < 8; ++r) glyph[r] = data[header + g * 8 + r];
    font.glyphs.push_back(glyph);
  }
  if (!unicode) {
    error = "the font has no Unicode table";
    return false;
  }
  std::size_t at = header + glyphCount * glyphBytes;
  for (std::size_t g = 0; g < glyphCount && at < data.size(); ++g) {
    bool inSequence = false;
    while (at < data.size()) {
      std::uint32_t code = 0;
      if (psf2) {
        const std::uint8_t b = data[at];
        if (b == 0xFF) {
          ++at;
          break;
        }
        if (b == 0xFE) {
          inSequence = true;
          ++at;
          continue;
        }
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        code = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        ++at;
        for (; extra > 0 && at < data.size(); --extra) code = (code << 6) | (data[at++] & 0x3F);
      } else {
        if (at + 1 >= data.size()) {
          at = data.size();
          break;
        }
        code = data[at] | (data[at + 1] << 8);
        at += 2;
        if (code == 0xFFFF) break;
        if (code == 0xFFFE) {
          inSequence = true;
          continue;
        }
      }
      if (!inSequence && !font.byUnicode.count(code)) font.byUnicode[code] = static_cast<int>(g);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font-gen FONT.psf OUTPUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "font-gen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Font font;
  std::string error;
  if (!parsePsf(data, font, error)) {
    std::fprintf(stderr, "font-gen: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::ofstream out(argv[2]);
  out << "// Made by font-gen from " << argv[1] << "; do not edit.\n"
      << "#include \"console/font.h\"\n\nnamespace suite {\n\nnamespace {\n"
      << "constexpr Glyph pcFont[256] = {\n";
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    Glyph glyph = missingGlyph;
    const char* source = "font";
    if (auto it = font.byUnicode.find(pcCharacterSet[code]); code != 0 && it != font.byUnicode.end()) {
      glyph = font.glyphs[it->second];
    } else if (auto ours = ourGlyphs.find(code); ours != ourGlyphs.end()) {
      glyph = ours->second;
      source = "ours";
    } else {
      source = "missing";
      ++missing;
    }
    out << "    {";
    for (int r = 0; r < 8; ++r) out << (r ? ", " : "") << static_cast<int>(glyph[r]);
    out << "},  // " << code << " " << source << "\n";
  }
  out << "};\n}  // namespace\n\nconst Glyph& glyphFor(unsigned char code) { return pcFont[code]; }\n\n"
      << "}  // namespace suite\n";
  if (missing) std::fprintf(stderr, "font-gen: %d characters not in the font, shown as a crossed box\n", missing);
  return out ? 0 : 1;
}
