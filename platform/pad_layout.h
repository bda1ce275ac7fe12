// The key pad of the window and of the page, defined once: its two pages, the
// grid of each for a pad beside the picture (tall) and one below it (wide),
// and which page a program's question brings up. The window draws these caps
// itself; the page makes a button of each.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_hint.h"
#include "platform/key.h"

namespace suite {

enum class PadPage { digits, letters };
enum class PadShape { tall, wide };

struct PadCap {
  int column = 0, row = 0, columns = 1, rows = 1;  // the cells it covers
  // In the PC character set; empty for a character key, which shows its character.
  std::string_view label;
  Key key;  // a letter gives its capital after the shift
  enum class Does { giveKey, turnPage, shift } does = Does::giveKey;
};

struct PadGrid {
  int columns = 0, rows = 0;
  std::vector<PadCap> caps;
};

const PadGrid& padGrid(PadPage page, PadShape shape);

// Tall beside a wide picture's area, wide below a tall one.
constexpr PadShape padShapeFor(int width, int height) { return height > width ? PadShape::tall : PadShape::wide; }

// The page a question brings up; nothing for one that leaves the pad as it is.
std::optional<PadPage> padPageFor(InputHint hint);

// The page a turn-page cap shows next.
constexpr PadPage otherPage(PadPage page) { return page == PadPage::digits ? PadPage::letters : PadPage::digits; }

// A character key's label: the letter as it would be typed now.
char capCharacter(const PadCap& cap, bool capital);

}  // namespace suite
