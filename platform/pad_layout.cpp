// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pad_layout.h"

#include <algorithm>
#include <initializer_list>

#include "base/catalogue.h"
#include "platform/code_page_437.h"
#include "platform/yes_no_keys.h"

namespace suite {

namespace {

using Does = PadCap::Does;

constexpr std::string_view backspace = "\x11\xC4";  // a long arrow to the left, as on the PC's key

PadCap character(int column, int row, char c) { return {column, row, 1, 1, {}, Key{c}}; }
// The running language's letters for yes and no, which its questions name.
constexpr std::string_view capitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
PadCap answer(int column, int row, char capital) {
  return {column,
          row,
          1,
          1,
          capitals.substr(static_cast<std::size_t>(capital - 'A'), 1),
          Key{static_cast<char>(capital - 'A' + 'a')}};
}
PadCap yesCap(int column, int row) { return answer(column, row, yesNoLetters().yes); }
PadCap noCap(int column, int row) { return answer(column, row, yesNoLetters().no); }

// TRANSLATORS: the enter key's cap on the key pad, two keys wide: at most 5 characters.
std::string_view enterLabel() { return trc("a key on the pad", "Enter"); }
// TRANSLATORS: the space bar's cap on the key pad, two keys wide or more: at most 5 characters.
std::string_view spaceLabel() { return trc("a key on the pad", "Space"); }

// ESC takes the top right corner of every grid, and the three cells beside
// and below it stay empty: a finger that misses any other key by a little
// never leaves the game, and the corner is where the banner's own Esc cap is.
PadCap escape(int columns) { return {columns - 1, 0, 1, 1, "Esc", keys::esc}; }

// A grid of the character keys, row by row (a blank is an empty cell), and the
// other caps.
PadGrid grid(int columns, int rows, std::initializer_list<std::string_view> characterRows,
             std::initializer_list<PadCap> controls) {
  PadGrid grid{columns, rows, {escape(columns)}};
  int row = 0;
  for (const std::string_view characters : characterRows) {
    for (std::size_t column = 0; column < characters.size(); ++column)
      if (characters[column] != ' ') grid.caps.push_back(character(static_cast<int>(column), row, characters[column]));
    ++row;
  }
  grid.caps.insert(grid.caps.end(), controls);
  return grid;
}

const PadCap turnToLetters{0, 0, 1, 1, "ABC", {}, Does::turnPage};
const PadCap turnToDigits{0, 0, 1, 1, "123", {}, Does::turnPage};

// The same cap in another place.
PadCap at(PadCap cap, int column, int row, int columns = 1, int rows = 1) {
  cap.column = column;
  cap.row = row;
  cap.columns = columns;
  cap.rows = rows;
  return cap;
}

PadCap key(int column, int row, int columns, int rows, std::string_view label, Key key) {
  return {column, row, columns, rows, label, key};
}

// A word's cap (ENTER) spans two cells, so that its label reads in the window too.
PadGrid tallDigits() {
  return grid(4, 7, {"", "", "789", "456", "123"},
              {yesCap(0, 0), noCap(1, 0), key(0, 1, 1, 1, "\x18", keys::up), key(1, 1, 1, 1, "\x19", keys::down),
               key(3, 2, 1, 1, backspace, keys::backspace), key(3, 3, 1, 1, "\x1B", keys::left),
               at(turnToLetters, 3, 4), key(0, 5, 2, 1, {}, Key{'0'}), key(2, 5, 2, 1, enterLabel(), keys::enter),
               key(0, 6, 4, 1, spaceLabel(), keys::space)});
}

PadGrid squareDigits() {
  return grid(
      5, 5, {"", "789", "456", "123", "0"},
      {yesCap(0, 0), noCap(1, 0), key(2, 0, 1, 1, backspace, keys::backspace), key(3, 2, 1, 1, "\x18", keys::up),
       key(4, 2, 1, 1, "\x1B", keys::left), key(3, 3, 1, 1, "\x19", keys::down), at(turnToLetters, 4, 3),
       key(1, 4, 2, 1, spaceLabel(), keys::space), key(3, 4, 2, 1, enterLabel(), keys::enter)});
}

PadGrid wideDigits() {
  return grid(
      7, 4, {"789", "456", "123", "0"},
      {yesCap(3, 0), noCap(3, 1), key(4, 0, 1, 1, "\x18", keys::up), key(4, 1, 1, 1, "\x19", keys::down),
       key(3, 2, 1, 1, "\x1B", keys::left), key(4, 2, 3, 1, backspace, keys::backspace), at(turnToLetters, 1, 3),
       key(2, 3, 3, 1, spaceLabel(), keys::space), key(5, 3, 2, 1, enterLabel(), keys::enter)});
}

// Every character the name editor takes: the letters, "-", "'", ".", "/",
// ":" and the digits, so that "Anne-Marie" and "O'Neill" can be typed. A
// square pad (a phone's) has no room for the digits beside the letters: a
// name's digit is on the digits page there.
PadCap shift(int column, int row) { return {column, row, 1, 1, "\x1E", {}, Does::shift}; }

PadGrid tallLetters() {
  return grid(5, 11, {"abc", "def", "ghijk", "lmnop", "qrstu", "vwxyz", "-'./:", "12345", "67890"},
              {shift(0, 9), key(1, 9, 1, 1, "\x1B", keys::left), key(2, 9, 3, 1, backspace, keys::backspace),
               at(turnToDigits, 0, 10), key(1, 10, 2, 1, spaceLabel(), keys::space),
               key(3, 10, 2, 1, enterLabel(), keys::enter)});
}

PadGrid squareLetters() {
  return grid(7, 7, {"abcde", "fghij", "klmnopq", "rstuvwx", "yz-'./:"},
              {shift(0, 5), key(1, 5, 1, 1, "\x1B", keys::left), key(2, 5, 3, 1, spaceLabel(), keys::space),
               key(5, 5, 2, 1, backspace, keys::backspace), at(turnToDigits, 0, 6, 2),
               key(2, 6, 5, 1, enterLabel(), keys::enter)});
}

PadGrid wideLetters() {
  return grid(10, 6, {"abcdefgh", "ijklmnop", "qrstuvwxyz", "-'./:", "1234567890"},
              {shift(5, 3), key(6, 3, 1, 1, "\x1B", keys::left), key(7, 3, 3, 1, backspace, keys::backspace),
               at(turnToDigits, 0, 5, 2), key(2, 5, 4, 1, spaceLabel(), keys::space),
               key(6, 5, 4, 1, enterLabel(), keys::enter)});
}

// The language's own letters of names beyond a to z (äöüß in German), which
// its translation gives; only those a name may hold count.
std::string languageLetters() {
  // TRANSLATORS: the small letters beyond a to z that names in your language often hold, for the key pad's
  // letters page, as "äöüß"; at most 10. Leave "-" for none.
  const std::string_view given = trc("the key pad's letters beyond a to z", "-");
  std::string letters;
  for (const char c : given) {
    const bool letter =
        std::any_of(pcLetters.begin(), pcLetters.end(), [c](const PcLetter& l) { return l.small == c; });
    if (letter && letters.find(c) == std::string::npos && letters.size() < 10) letters += c;
  }
  return letters;
}

// The grid with rows of the letters put in before its row `firstBelow`, every
// cap from that row on moved down by them.
PadGrid withLetters(PadGrid grid, int firstBelow, std::string_view letters) {
  if (letters.empty()) return grid;
  const auto columns = static_cast<std::size_t>(grid.columns);
  const int rows = static_cast<int>((letters.size() + columns - 1) / columns);
  for (PadCap& cap : grid.caps)
    if (cap.row >= firstBelow) cap.row += rows;
  for (std::size_t i = 0; i < letters.size(); ++i)
    grid.caps.push_back(
        character(static_cast<int>(i % columns), firstBelow + static_cast<int>(i / columns), letters[i]));
  grid.rows += rows;
  return grid;
}

}  // namespace

// Built again only when the language has changed, which names some caps and
// may add letters.
const PadGrid& padGrid(PadPage page, PadShape shape) {
  static std::string_view builtFor;
  static PadGrid grids[2][3];
  if (builtFor.empty() || builtFor != runningLanguage()) {
    builtFor = runningLanguage();
    const std::string letters = languageLetters();
    const PadGrid built[2][3] = {{tallDigits(), squareDigits(), wideDigits()},
                                 {withLetters(tallLetters(), 6, letters), withLetters(squareLetters(), 5, letters),
                                  withLetters(wideLetters(), 3, letters)}};
    std::copy(&built[0][0], &built[0][0] + 6, &grids[0][0]);
  }
  return grids[page == PadPage::letters][static_cast<int>(shape)];
}

PadShape padShapeFor(PadPage page, int width, int height) {
  PadShape best = PadShape::tall;
  double bestKey = -1;
  for (const PadShape shape : padShapes) {
    const PadGrid& grid = padGrid(page, shape);
    const double smallest =
        std::min(static_cast<double>(width) / grid.columns, static_cast<double>(height) / grid.rows);
    if (smallest > bestKey) {
      best = shape;
      bestKey = smallest;
    }
  }
  return best;
}

std::optional<PadPage> padPageFor(InputHint hint) {
  // Without a default, a compiler can warn when a new hint has no case; the return after the
  // switch serves values outside the enumeration.
  switch (hint) {
    case InputHint::anyKey: return std::nullopt;
    case InputHint::name: return PadPage::letters;
    case InputHint::menuLine:
    case InputHint::digit:
    case InputHint::option:
    case InputHint::count:
    case InputHint::yesNo:
    case InputHint::continueBanner: return PadPage::digits;
  }
  return std::nullopt;
}

char capCharacter(const PadCap& cap, bool capital) {
  const char c = cap.key.character();
  if (!capital) return c;
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  for (const PcLetter& letter : pcLetters)
    if (c == letter.small) return letter.capital;
  return c;
}

}  // namespace suite
