// SPDX-License-Identifier: GPL-3.0-or-later
// Text art, one character a pixel ('.' 0, 'c' 1, 'm' 2, 'w' 3), and the
// rules a picture of the catalogue must keep before it becomes an image table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/image_block.h"

namespace suite::art {

// One image as the art list names it: where its art is and what it must be.
struct ArtEntry {
  std::string name;
  std::string file;
  int width = 0;
  int height = 0;
  int tableLength = 0;
  std::string colours;  // the art characters it may use besides '.'
};

// The catalogue's fixed facts, which the art list must agree with.
struct CatalogueFact {
  std::string_view name;
  int width;
  int height;
  int tableLength;
};
std::span<const CatalogueFact> catalogueFacts();

// How far a table of n numbers reaches into a block: its full pixel rows, and
// the leading pixels of the row after them.
struct TableReach {
  int fullRows;
  int pixelsOfNextRow;
};
TableReach reachOf(int width, int height, int tableLength);

struct ArtResult {
  ImageTable table;
  std::string error;  // names the image and the rule; empty when the art keeps them all
};

// The art list: one entry a line, "name file width height numbers colours";
// blank lines and lines starting with '#' are skipped.
std::vector<ArtEntry> parseArtList(std::string_view text, std::string& error);

// Checks an entry against the catalogue's facts: the same images, no more and
// no fewer, with their sizes and table lengths.
std::string checkArtList(std::span<const ArtEntry> entries);

// Checks the art against its entry and, when it keeps the rules, turns it into
// the image's table: height first, then words 2 to n of the block.
ArtResult tableFromArt(const ArtEntry& entry, std::string_view art);

}  // namespace suite::art
