// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "images/catalogue.h"

namespace suite::images {

namespace {

// One string a pixel row of the hand, drawn at (5,34); the black runs only
// carry the pen to the cyan ones.
constexpr std::array<std::string_view, 15> menuPointerText = {
    "BM5,34 C0 R12 C1 R1",
    "BM5,35 C0 R10 C1 R2",
    "BM5,36 C0 R9  C1 R2",
    "BM5,37 C0 R7  C1 R2",
    "BM5,38 C0 R8  C1 R1 C0 R1 C1 R1",
    "BM5,39 C0 R3  C1 R5 C0 R1 C1 R2 C0 R1 C1 R0",
    "BM5,40 C0 R3  C1 R2 C0 R1 C1 R3 C0 R2 C1 R1",
    "BM5,41 C0 R2  C1 R4 C0 R4 C1 R2 C0 R1 C1 R1",
    "BM5,42 C0 R2  C1 R4 C0 R1 C1 R1 C0 R4 C1 R1",
    "BM5,43 C0 R2  C1 R4 C0 R1 C1 R2",
    "BM5,44 C0 R1  C1 R4 C0 R1 C1 R6",
    "BM5,45 C0 R1  C1 R10",
    "BM5,46 C0 R1  C1 R5 C0 R1 C1 R2",
    "BM5,47 C1 R7",
    "BM5,48 C1 R6",
};

// Strings 1 and 19 are the two key caps; 2-6 spell Push, 7-12 S P A C E,
// 13-16 bar, 17-18 or, 20-22 Esc. Kept character for character, quirks
// included (string 7 ends one run in cyan, not magenta): the lessons' banner
// is exactly these pixels.
constexpr std::array<std::string_view, 22> continueBannerText = {
    "bm7,199c3r214e1L216h6u13e2r214d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3L212",
    "bm11,180c1r6c2r0bm11,181c1r2c2r0bm16,181c1r2c2r0bm11,182c1r2c2r0bm17,182c1r2c2r0bm11,183c1r2c2r0bm17,"
    "183c1r2c2r0bm11,184c1r2c2r0bm16,184c1r2c2r0bm11,185c1r6c2r0bm11,186c1r2c2r0bm11,187c1r2c2r0bm11,188c1r2c2r0bm11,"
    "189c1r2c2r0",
    "BM21,183C1R2C2R0BM26,183c1r2c2r0BM21,184C1R2C2R0BM26,184c1r2c2r0BM21,185C1R2C2R0BM26,185c1r2c2r0BM21,"
    "186C1R2C2R0BM26,186c1r2c2r0BM21,187C1R2C2R0BM26,187c1r2c2r0BM21,188C1R2C2R0BM26,188c1r2c2r0BM22,189C1R7C2R0",
    "bm32,183c1r4c2r0bm31,184c1r2c2r0bm35,184c1r2c2r0bm31,185c1r3c2r0bm32,186c1r4c2r0bm34,187c1r3c2r0bm31,"
    "188c1r2c2r0bm35,188c1r2c2r0bm32,189c1r4c2r0",
    "bm39,180c1r2c2r0bm39,181c1r2c2r0bm39,182c1r2c2r0bm39,183c1r6c2r0bm39,184c1r3c2r0bm44,184c1r2c2r0bm39,"
    "185c1r2c2r0bm44,185c1r2c2r0bm39,186c1r2c2r0bm44,186c1r2c2r0bm39,187c1r2c2r0bm44,187c1r2c2r0bm39,188c1r2c2r0",
    "bm44,188c1r2c2r0bm39,189c1r2c2r0bm44,189c1r2c2r0",
    "bm73,180c1r5c2r0bm72,181c1r2c2r0bm77,181c1r2c1r0bm72,182c1r2c2r0bm73,183c1r3c2r0bm74,184c1r4c2r0bm76,"
    "185c1r3c2r0bm77,186c1r2c2r0bm78,187c1r2c2r0bm72,188c1r3c2r0bm78,188c1r2c2r0bm73,189c1r6c2r0",
    "bm90,180c1r6c2r0bm90,181c1r2c2r0bm95,181c1r2c2r0bm90,182c1r2c2r0bm96,182c1r2c2r0bm90,183c1r2c2r0bm96,"
    "183c1r2c2r0bm90,184c1r2c2r0bm95,184c1r2c2r0bm90,185c1r6c2r0bm90,186c1r2c2r0bm90,187c1r2c2r0bm90,188c1r2c2r0bm90,"
    "189c1r2c2r0",
    "bm112,180c1r2c2r0bm111,181c1r4c2r0bm111,182c1r4c2r0bm110,183c1r2c2r0c1r3c2r0bm110,184c1r2c2r0bm114,"
    "184c1r2c2r0bm109,185c1r2c2r0bm114,185c1r2c2r0bm109,186c1r8c2r0bm108,187c1r2c2r0bm115,187c1r2c2r0",
    "bm108,188c1r2c2r0bm115,188c1r2c2r0bm108,189c1r2c2r0bm115,189c1r2c2r0",
    "bm129,180c1r5c2r0bm128,181c1r2c2r0bm128,181c1r2c2r0bm127,182c1r2c2r0bm127,183c1r2c2r0bm127,184c1r2c2r0bm127,"
    "185c1r2c2r0bm127,186c1r2c2r0bm127,187c1r2c2r0bm128,188c1r2c2r0bm128,188c1r2c2r0bm129,189c1r5c2r0",
    "bm145,180c1r7c2r0bm145,181c1r2c2r0bm145,182c1r2c2r0bm145,183c1r2c2r0bm145,184c1r5c2r0bm145,185c1r2c2r0bm145,"
    "186c1r2c2r0bm145,187c1r2c2r0bm145,188c1r2c2r0bm145,189c1r7c2r0",
    "bm178,180c1r2c2r0bm178,181c1r2c2r0bm178,182c1r2c2r0bm178,183c1r6c2r0bm178,184c1r2c2r0bm183,184c1r2c2r0bm178,"
    "185c1r2c2r0bm183,185c1r2c2r0bm178,186c1r2c2r0bm183,186c1r2c2r0",
    "bm178,187c1r2c2r0bm183,187c1r2c2r0bm178,188c1r2c2r0bm183,188c1r2c2r0bm178,189c1r6c2r0",
    "bm188,183c1r5c2r0bm188,184c1r2c2r0bm192,184c1r2c2r0bm192,185c1r2c2r0bm188,186c1r6c2r0bm187,187c1r2c2r0bm192,"
    "187c1r2c2r0bm187,188c1r2c2r0bm192,188c1r2c2r0bm188,189c1r7c2r0",
    "bm197,183c1r2c2r1c1r3c2r0bm197,184c1r3c2r1c1r2c2r0bm197,185c1r2c2r0bm197,186c1r2c2r0bm197,187c1r2c2r0bm197,"
    "188c1r2c2r0bm197,189c1r2c2r0",
    "bm249,183c1r4c2r0bm248,184c1r2c2r0bm252,184c1r2c2r0bm247,185c1r2c2r0bm253,185c1r2c2r0bm247,186c1r2c2r0bm253,"
    "186c1r2c2r0bm247,187c1r2c2r0bm253,187c1r2c2r0bm248,188c1r2c2r0bm252,188c1r2c2r0bm249,189c1r4c2r0",
    "bm257,183c1r2c2r1c1r3c2r0bm257,184c1r3c2r1c1r2c2r0bm257,185c1r2c2r0bm257,186c1r2c2r0bm257,187c1r2c2r0bm257,"
    "188c1r2c2r0bm257,189c1r2c2r0",
    "bm291,199c3r26e1l28h6u13e2r26d1r2l1d1u2r4f2d18g1h5u1e1u11d11g3l24",
    "bm287,180c1r7c2r0bm287,181c1r2c2r0bm287,182c1r2c2r0bm287,183c1r2c2r0bm287,184c1r5c2r0bm287,185c1r2c2r0bm287,"
    "186c1r2c2r0bm287,187c1r2c2r0bm287,188c1r2c2r0bm287,189c1r7c2r0",
    "bm297,183c1r4c2r0bm296,184c1r2c2r0bm300,184c1r2c2r0bm296,185c1r3c2r0bm297,186c1r4c2r0bm299,187c1r3c2r0bm296,"
    "188c1r2c2r0bm300,188c1r2c2r0bm297,189c1r4c2r0",
    "bm306,183c1r4c2r0bm305,184c1r2c2r0bm309,184c1r2c2r0bm304,185c1r2c2r0bm304,186c1r2c2r0bm304,187c1r2c2r0bm305,"
    "188c1r2c2r0bm309,188c1r2c2r0bm306,189c1r4c2r0",
};

}  // namespace

// The span views a constexpr array with static storage, so callers may keep it. Each string starts
// with an absolute move and sets a colour before its first run, so none depends on where the
// previous one left the pen. A run Rn paints both its ends, n + 1 pixels, and the next run starts
// by repainting the last pixel of the one before. Row 34 goes black from x 5 to 17, then cyan from
// 17 to 18, which leaves two cyan pixels. R0 paints just the pen's own pixel: in row 39 it turns x
// 17 from black to cyan.
std::span<const std::string_view> menuPointerStrings() { return menuPointerText; }

// The key caps reach the edges of the captured strip: string 1 spans x 0 to 223 and string 19 x
// 284 to 319, both from y 177 to 199, so moving either up or down would lose pixels. Letters are
// cyan runs whose last pixel c2r0 turns magenta: bm11,180c1r6c2r0 gives cyan at 11 to 16 and
// magenta at 17. Later runs win where they meet: bm197,183c1r2c2r1c1r3c2r0 ends with magenta only
// at 199 and 203. Long entries are adjacent literals joined between an x and its y, so nothing may
// be added at those breaks.
std::span<const std::string_view> continueBannerStrings() { return continueBannerText; }

}  // namespace suite::images
