/*
 * Lays out the key pad as four grids of caps, one for each page and shape, built once and shared
 * by reference. The digit grids are written out cap by cap, while the letter grids come from
 * strings of characters plus a list of control caps. Two lookups sit beside them: which page a
 * question brings up, and which character a cap stands for under the shift.
 */
#include "platform/pad_layout.h"

#include <initializer_list>

namespace suite {

namespace {

using Does = PadCap::Does;

constexpr std::string_view backspace = "\x11\xC4";  // a long arrow to the left, as on the PC's key

// The label stays empty, which tells whoever draws the cap to show the key's own character.
PadCap character(int column, int row, char c) { return {column, row, 1, 1, {}, Key{c}}; }
// The label is a capital but the key is the small letter, so "Y" on the pad gives 'y'.
PadCap answer(int column, int row, std::string_view label, char c) { return {column, row, 1, 1, label, Key{c}}; }

// ESC sits in a corner away from backspace and ENTER, so that a finger that
// misses either never leaves the game.
PadGrid tallDigits() {
  return {4,
          6,
          {{0, 0, 1, 1, "Esc", keys::esc},
           answer(1, 0, "Y", 'y'),
           answer(2, 0, "N", 'n'),
           {3, 0, 1, 1, backspace, keys::backspace},
           character(0, 1, '7'),
           character(1, 1, '8'),
           character(2, 1, '9'),
           {3, 1, 1, 1, "\x18", keys::up},
           character(0, 2, '4'),
           character(1, 2, '5'),
           character(2, 2, '6'),
           {3, 2, 1, 1, "\x19", keys::down},
           character(0, 3, '1'),
           character(1, 3, '2'),
           character(2, 3, '3'),
           {3, 3, 1, 1, "\x1B", keys::left},
           character(0, 4, '0'),
           {1, 4, 1, 1, "ABC", {}, Does::turnPage},
           {2, 4, 2, 1, "Enter", keys::enter},
           {0, 5, 4, 1, "Space", keys::space}}};
}

// The caps fill all 6 x 4 cells. ENTER takes column 5 of rows 1 to 3, and 0 is written out because
// it covers two columns, which character() cannot give.
PadGrid wideDigits() {
  return {6,
          4,
          {{0, 0, 1, 1, "Esc", keys::esc},
           character(1, 0, '7'),
           character(2, 0, '8'),
           character(3, 0, '9'),
           {4, 0, 1, 1, "\x18", keys::up},
           {5, 0, 1, 1, backspace, keys::backspace},
           answer(0, 1, "Y", 'y'),
           character(1, 1, '4'),
           character(2, 1, '5'),
           character(3, 1, '6'),
           {4, 1, 1, 1, "\x19", keys::down},
           {5, 1, 1, 3, "Enter", keys::enter},
           answer(0, 2, "N", 'n'),
           character(1, 2, '1'),
           character(2, 2, '2'),
           character(3, 2, '3'),
           {4, 2, 1, 1, "\x1B", keys::left},
           {0, 3, 1, 1, "ABC", {}, Does::turnPage},
           {1, 3, 2, 1, {}, Key{'0'}},
           {3, 3, 2, 1, "Space", keys::space}}};
}

// Every character the name editor takes: the letters, "-", "'", ".", "/",
// ":" and the digits, so that "Anne-Marie" and "O'Neill" can be typed.
PadGrid letters(int columns, int rows, std::initializer_list<std::string_view> characterRows,
                std::initializer_list<PadCap> controls) {
  PadGrid grid{columns, rows, {}};
  int row = 0;
  for (const std::string_view characters : characterRows) {
    // Each string is one row, filled from column 0: in "fghij" as the second string, 'h' lands at
    // column 2, row 1.
    for (std::size_t column = 0; column < characters.size(); ++column)
      grid.caps.push_back(character(static_cast<int>(column), row, characters[column]));
    ++row;
  }
  // Controls bring their own cells, so they must start below the last string: eight strings fill
  // rows 0 to 7, and the first control goes in row 8.
  grid.caps.insert(grid.caps.end(), controls);
  return grid;
}

PadGrid tallLetters() {
  return letters(5, 11, {"abcde", "fghij", "klmno", "pqrst", "uvwxy", "z-'./", "12345", "67890"},
                 {character(0, 8, ':'),
                  {1, 8, 1, 1, "\x1E", {}, Does::shift},
                  {2, 8, 1, 1, "\x1B", keys::left},
                  {3, 8, 2, 1, backspace, keys::backspace},
                  {0, 9, 5, 1, "Space", keys::space},
                  {0, 10, 2, 1, "Esc", keys::esc},
                  {2, 10, 1, 1, "123", {}, Does::turnPage},
                  {3, 10, 2, 1, "Enter", keys::enter}});
}

PadGrid wideLetters() {
  return letters(10, 6, {"abcdefghij", "klmnopqrst", "uvwxyz-'./", "1234567890"},
                 {{0, 4, 2, 1, "\x1E", {}, Does::shift},
                  character(2, 4, ':'),
                  {3, 4, 4, 1, "Space", keys::space},
                  {7, 4, 1, 1, "\x1B", keys::left},
                  {8, 4, 2, 1, backspace, keys::backspace},
                  {0, 5, 2, 1, "Esc", keys::esc},
                  {2, 5, 3, 1, "123", {}, Does::turnPage},
                  {5, 5, 5, 1, "Enter", keys::enter}});
}

}  // namespace

const PadGrid& padGrid(PadPage page, PadShape shape) {
  // Built on the first call and kept until the program ends, so the references stay valid. The
  // comparisons serve as indexes 0 or 1: letters and wide give grids[1][1], the wide letters, so
  // the order here must match them.
  static const PadGrid grids[2][2] = {{tallDigits(), wideDigits()}, {tallLetters(), wideLetters()}};
  return grids[page == PadPage::letters][shape == PadShape::wide];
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
  // Only a to z change: 'q' becomes 'Q', while digits, signs and the '\0' of an extended key pass
  // through.
  return capital && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace suite
