// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the 40 x 25 text back from the pixels (suite-sim --text, the tests,
// and the page mirroring its prompts for screen readers): a cell that is exactly a
// glyph in colour 3 on 0 reads as that character, an all-black cell as a
// blank, anything else as a shaded block.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace suite {

// The character in a cell, or -1 when the cell is not a glyph on black.
int characterInCell(const FrameBuffer& frame, int row, int column);

// The same, knowing also the letters above 127 ("ü", "é", Greek): for a
// reader, who is to hear "Müller". The box-drawing and block characters stay
// unknown, since a picture's cells could be taken for them.
int letterInCell(const FrameBuffer& frame, int row, int column);

// A code of the PC character set as UTF-8.
std::string pcCharacterUtf8(int code);
// A text in the PC character set ("J\x94rg", as typed) as UTF-8 ("Jörg"), for the record and a reader.
std::string utf8OfPcText(std::string_view pc);

// 25 lines of 40 characters in UTF-8; 17, 24 and 25 as their arrows.
std::vector<std::string> screenText(const FrameBuffer& frame);

// One row as plain text, for tests: a non-glyph cell reads as '?'.
std::string rowText(const FrameBuffer& frame, int row);

}  // namespace suite
