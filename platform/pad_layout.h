// SPDX-License-Identifier: GPL-3.0-or-later
// The key pad of the window and of the page, defined once: its two pages, the
// grids of each for a pad area that is tall (beside a picture), square (a
// phone's room) or wide (below a picture), and which page a program's
// question brings up. The window draws these caps itself; the page makes a
// button of each.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_hint.h"
#include "platform/key.h"

namespace suite {

enum class PadPage { digits, letters };
enum class PadShape { tall, square, wide };
inline constexpr PadShape padShapes[] = {PadShape::tall, PadShape::square, PadShape::wide};

struct PadCap {
  int column = 0, row = 0, columns = 1, rows = 1;  // the cells it covers
  // In the PC character set; empty for a character key, which shows its character.
  std::string_view label;
  Key key;  // a letter gives its capital after the shift
  enum class Does { giveKey, turnPage, shift } does = Does::giveKey;
};

// A cell that no cap covers stays empty: ESC's corner is walled off by them.
struct PadGrid {
  int columns = 0, rows = 0;
  std::vector<PadCap> caps;
};

const PadGrid& padGrid(PadPage page, PadShape shape);

// The shape whose grid of that page gives the largest keys in an area of
// that size (in any unit, the same both ways).
PadShape padShapeFor(PadPage page, int width, int height);

// The page a question brings up; nothing for one that leaves the pad as it is.
std::optional<PadPage> padPageFor(InputHint hint);

// The page a turn-page cap shows next.
constexpr PadPage otherPage(PadPage page) { return page == PadPage::digits ? PadPage::letters : PadPage::digits; }

// A character key's label: the letter as it would be typed now.
char capCharacter(const PadCap& cap, bool capital);

}  // namespace suite
