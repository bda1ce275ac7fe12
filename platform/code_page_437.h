// SPDX-License-Identifier: GPL-3.0-or-later
// What each byte of the PC character set (code page 437) shows, as Unicode:
// the font is looked up by these, so the byte order is the PC's own. And the
// way back, from a Unicode character to the PC's code that shows it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"

namespace suite {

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

// Editors and word processors type these in place of the plain apostrophe,
// hyphen and quote; the PC set has none of them, and a reader takes the plain
// one for each.
constexpr std::array<std::pair<char, std::u32string_view>, 3> pcLookAlikes = {{
    {'\'', U"\u2018\u2019\u201A\u201B\u2032\u02BC"},  // quotation marks, prime, modifier apostrophe
    {'"', U"\u201C\u201D\u201E\u201F\u2033"},
    {'-', U"\u2010\u2011\u2012\u2013\u2014\u2212"},  // hyphens, dashes, minus
}};

// The PC's code for a character: its own, else its look-alike, else '?'.
constexpr char pcCodeOf(char32_t point) {
  // Below 128 the two sets agree, control codes included.
  if (point < 0x80) return static_cast<char>(point);
  for (std::size_t code = 1; code < pcCharacterSet.size(); ++code)
    if (pcCharacterSet[code] == point) return static_cast<char>(code);
  for (const auto& [plain, typed] : pcLookAlikes)
    if (typed.find(point) != std::u32string_view::npos) return plain;
  return '?';
}

// A character a keyboard or a script types, as UTF-8 ("é"): its PC code, if
// the set has it or its look-alike.
inline std::optional<char> pcCodeOfCharacter(std::string_view utf8) {
  const std::optional<std::vector<char32_t>> points = decodedUtf8(utf8);
  if (!points || points->size() != 1) return std::nullopt;
  const char code = pcCodeOf(points->front());
  if (code == '?' && points->front() != U'?') return std::nullopt;
  return code;
}

// How long the UTF-8 character that begins with this byte is (1 for ASCII,
// and for a byte that begins none).
constexpr std::size_t utf8Length(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

// The letters of the PC set beyond ASCII, as a name may hold them ("Jörg",
// "Élodie", "Nuñez"): each small letter with its capital, where the set has one.
struct PcLetter {
  char small;
  char capital;  // the small letter itself where the set has no capital
};
inline constexpr std::array<PcLetter, 26> pcLetters = {{
    {'\x84', '\x8E'}, {'\x94', '\x99'}, {'\x81', '\x9A'}, {'\x82', '\x90'}, {'\x87', '\x80'},  // ä ö ü é ç
    {'\xA4', '\xA5'}, {'\x86', '\x8F'}, {'\x91', '\x92'},                                      // ñ å æ
    {'\x83', '\x83'}, {'\x85', '\x85'}, {'\x88', '\x88'}, {'\x89', '\x89'}, {'\x8A', '\x8A'},  // â à ê ë è
    {'\x8B', '\x8B'}, {'\x8C', '\x8C'}, {'\x8D', '\x8D'}, {'\x93', '\x93'}, {'\x95', '\x95'},  // ï î ì ô ò
    {'\x96', '\x96'}, {'\x97', '\x97'}, {'\x98', '\x98'}, {'\xA0', '\xA0'}, {'\xA1', '\xA1'},  // û ù ÿ á í
    {'\xA2', '\xA2'}, {'\xA3', '\xA3'}, {'\xE1', '\xE1'},                                      // ó ú ß
}};

}  // namespace suite
