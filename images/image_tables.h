// SPDX-License-Identifier: GPL-3.0-or-later
// The image tables, generated from the art in images/art at build time. The
// array lengths are the catalogue's exact counts, so a table of any other
// length does not compile.
#pragma once

#include <array>
#include <cstdint>

namespace suite::images::tables {

extern const std::array<std::int16_t, 30> digitGlyph0;
extern const std::array<std::int16_t, 30> digitGlyph1;
extern const std::array<std::int16_t, 30> digitGlyph2;
extern const std::array<std::int16_t, 30> digitGlyph3;
extern const std::array<std::int16_t, 30> digitGlyph4;
extern const std::array<std::int16_t, 30> digitGlyph5;
extern const std::array<std::int16_t, 30> digitGlyph6;
extern const std::array<std::int16_t, 30> digitGlyph7;
extern const std::array<std::int16_t, 30> digitGlyph8;
extern const std::array<std::int16_t, 30> digitGlyph9;
extern const std::array<std::int16_t, 765> teacherPointing;
extern const std::array<std::int16_t, 750> teacherArmsOpen;
extern const std::array<std::int16_t, 97> countPicture1;
extern const std::array<std::int16_t, 97> countPicture2;
extern const std::array<std::int16_t, 96> countPicture3;
extern const std::array<std::int16_t, 88> countPicture4;
extern const std::array<std::int16_t, 96> countPicture5;
extern const std::array<std::int16_t, 96> countPicture6;
extern const std::array<std::int16_t, 99> countPicture7;
extern const std::array<std::int16_t, 496> creditsBanner;

}  // namespace suite::images::tables
