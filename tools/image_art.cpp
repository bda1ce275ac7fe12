// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/image_art.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace suite::art {

namespace {

// Turns text art into image tables and reports the first broken rule as text. parseArtList reads
// the entries, checkArtList holds the whole list against the facts below, and tableFromArt paints
// one entry's art into an ImageBlock and reads the table back out of its words. An empty error
// string means success in all three. tableFromArt trusts the entry's own figures and does not look
// at the facts, so a caller that wants both agreements runs checkArtList first.
constexpr std::array<CatalogueFact, 20> facts = {{
    {"digitGlyph0", 14, 14, 30},   {"digitGlyph1", 14, 14, 30},      {"digitGlyph2", 14, 14, 30},
    {"digitGlyph3", 14, 14, 30},   {"digitGlyph4", 14, 14, 30},      {"digitGlyph5", 14, 14, 30},
    {"digitGlyph6", 14, 14, 30},   {"digitGlyph7", 14, 14, 30},      {"digitGlyph8", 14, 14, 30},
    {"digitGlyph9", 14, 14, 30},   {"teacherPointing", 71, 87, 765}, {"teacherArmsOpen", 76, 82, 750},
    {"countPicture1", 31, 26, 97}, {"countPicture2", 31, 26, 97},    {"countPicture3", 31, 26, 96},
    {"countPicture4", 31, 26, 88}, {"countPicture5", 31, 26, 96},    {"countPicture6", 31, 26, 96},
    {"countPicture7", 38, 26, 99}, {"creditsBanner", 151, 41, 496},
}};

std::string broke(std::string_view name, std::string_view rule, const std::string& detail) {
  return std::string(name) + " breaks the " + std::string(rule) + " rule: " + detail;
}

// The -1 keeps an unknown character apart from '.', which is a real colour with value 0.
int colourOf(char c) {
  switch (c) {
    case '.': return 0;
    case 'c': return 1;
    case 'm': return 2;
    case 'w': return 3;
    default: return -1;
  }
}

// Four header bytes, then whole bytes for each row at four pixels a byte. A 14 x 14 digit takes 4
// + 14 * 4 = 60 bytes, so its longest table is (60 + 1) / 2 = 30 numbers.
std::size_t blockBytes(int width, int height) {
  return 4 + static_cast<std::size_t>(height) * static_cast<std::size_t>((width + 3) / 4);
}

// A table may run one word past the block, as the digits' do; that word is 0.
int longestTable(int width, int height) { return static_cast<int>((blockBytes(width, height) + 1) / 2); }

// The rows are views into the art, so its text must outlive them. A newline at the very end adds
// no row, but an empty line before it counts as a row of no pixels.
std::vector<std::string_view> rowsOf(std::string_view art) {
  std::vector<std::string_view> rows;
  std::size_t at = 0;
  while (at < art.size()) {
    std::size_t end = art.find('\n', at);
    if (end == std::string_view::npos) end = art.size();
    std::string_view row = art.substr(at, end - at);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    rows.push_back(row);
    at = end + 1;
  }
  return rows;
}

}  // namespace

std::span<const CatalogueFact> catalogueFacts() { return facts; }

// For 31 x 26 with 88 numbers, a row is 8 bytes and 2 * 89 - 4 = 174 pixel bytes are covered: 21
// full rows, then 6 bytes, which are 24 pixels of row 21.
TableReach reachOf(int width, int height, int tableLength) {
  const int rowBytes = (width + 3) / 4;
  // Number n of the table is word n, bytes 2n and 2n+1; pixels start at byte 4.
  const long covered = 2L * (tableLength + 1) - 4;
  // A table of one number ends with the header and reaches no pixel. The second test keeps a zero
  // width from dividing by zero below.
  if (covered <= 0 || rowBytes == 0) return {0, 0};
  const long rows = covered / rowBytes;
  if (rows >= height) return {height, 0};
  return {static_cast<int>(rows), static_cast<int>(std::min<long>(width, (covered % rowBytes) * 4))};
}

// The error is written only on failure, so the caller passes it in empty; an empty result alone
// may just mean a list without entries.
std::vector<ArtEntry> parseArtList(std::string_view text, std::string& error) {
  std::vector<ArtEntry> entries;
  int lineNumber = 0;
  for (std::string_view line : rowsOf(text)) {
    // Counted before the skip, so that the number in a message matches the line in the file.
    ++lineNumber;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    // Fields are split at white space, so a name or file cannot contain a space, and anything
    // after the sixth field is ignored.
    std::istringstream in{std::string(line)};
    ArtEntry e;
    if (!(in >> e.name >> e.file >> e.width >> e.height >> e.tableLength >> e.colours)) {
      error = "art list line " + std::to_string(lineNumber) + ": expected name file width height numbers colours";
      return {};
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string checkArtList(std::span<const ArtEntry> entries) {
  // The transparent comparison lets the final loop look up a string_view without building a
  // string.
  std::set<std::string, std::less<>> seen;
  for (const ArtEntry& e : entries) {
    const CatalogueFact* fact = nullptr;
    for (const CatalogueFact& f : catalogueFacts())
      if (f.name == e.name) fact = &f;
    if (fact == nullptr) return broke(e.name, "catalogue", "no image of the catalogue has this name");
    if (!seen.insert(e.name).second) return broke(e.name, "catalogue", "listed twice");
    if (e.width != fact->width || e.height != fact->height)
      return broke(e.name, "size",
                   "listed as " + std::to_string(e.width) + " x " + std::to_string(e.height) + ", the catalogue has " +
                       std::to_string(fact->width) + " x " + std::to_string(fact->height));
    if (e.tableLength != fact->tableLength)
      return broke(e.name, "table length",
                   "listed with " + std::to_string(e.tableLength) + " numbers, the catalogue has exactly " +
                       std::to_string(fact->tableLength));
  }
  // Every entry is by now a known name listed once, so only absent images remain to be found.
  for (const CatalogueFact& f : catalogueFacts())
    if (!seen.contains(f.name)) return broke(f.name, "catalogue", "the art list has no entry for it");
  return {};
}

// The order of the checks matters: positive sizes come before the length limit worked out from
// them, and the row count and row width are settled before the art is indexed.
ArtResult tableFromArt(const ArtEntry& entry, std::string_view art) {
  const std::string_view name = entry.name;
  if (entry.width <= 0 || entry.height <= 0) return {{}, broke(name, "size", "width and height must be positive")};
  const int longest = longestTable(entry.width, entry.height);
  if (entry.tableLength < 1 || entry.tableLength > longest)
    return {{},
            broke(name, "table length",
                  std::to_string(entry.tableLength) + " numbers; a " + std::to_string(entry.width) + " x " +
                      std::to_string(entry.height) + " block takes 1 to " + std::to_string(longest))};

  const std::vector<std::string_view> rows = rowsOf(art);
  if (static_cast<int>(rows.size()) != entry.height)
    return {{},
            broke(name, "size",
                  std::to_string(rows.size()) + " rows of art, the image has " + std::to_string(entry.height))};

  ImageBlock block(entry.width, entry.height);
  const TableReach reach = reachOf(entry.width, entry.height, entry.tableLength);
  for (int y = 0; y < entry.height; ++y) {
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    if (static_cast<int>(row.size()) != entry.width)
      return {{},
              broke(name, "size",
                    "row " + std::to_string(y) + " has " + std::to_string(row.size()) + " pixels, the image is " +
                        std::to_string(entry.width) + " wide")};
    for (int x = 0; x < entry.width; ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      const int colour = colourOf(c);
      const std::string at = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
      if (colour < 0) return {{}, broke(name, "characters", "'" + std::string(1, c) + "' at " + at + " is no colour")};
      // Background passes before the colour and reach rules, so '.' needs no listing and may lie
      // beyond the table's end.
      if (colour == 0) continue;
      if (entry.colours.find(c) == std::string::npos)
        return {{}, broke(name, "colours", "'" + std::string(1, c) + "' at " + at + "; it may use " + entry.colours)};
      // A drawn pixel past the table's last number would be lost from the image. With a reach of
      // {21, 24}, (23,21) is accepted and (24,21) is refused.
      const bool reached = y < reach.fullRows || (y == reach.fullRows && x < reach.pixelsOfNextRow);
      if (!reached)
        return {{},
                broke(name, "table reach",
                      "pixel " + at + " is drawn, but its " + std::to_string(entry.tableLength) +
                          "-number table reaches only rows 0-" + std::to_string(reach.fullRows - 1) +
                          (reach.pixelsOfNextRow > 0 ? " and x 0-" + std::to_string(reach.pixelsOfNextRow - 1) +
                                                           " of row " + std::to_string(reach.fullRows)
                                                     : std::string()))};
      block.setPixel(x, y, colour);
    }
  }

  ArtResult result;
  result.table.reserve(static_cast<std::size_t>(entry.tableLength));
  // Word 0 is not stored: the table's first number is word 1, which is why reachOf adds one to the
  // length.
  for (int k = 1; k <= entry.tableLength; ++k) result.table.push_back(block.word(static_cast<std::size_t>(k)));
  return result;
}

}  // namespace suite::art
