// SPDX-License-Identifier: GPL-3.0-or-later
#include "menu/menu_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/catalogue.h"
#include "images/catalogue.h"
#include "menu/menu_pointer.h"

namespace suite {

namespace {

constexpr std::string_view frameStrings[] = {
    "BM5,0 C1 R309 F5 D12 G5 L309 H5 U12 E5",
    "BM5,1 C2 R309",
    "BM318,5 C2 D12",
    "BM314,21 C2 L309",
    "BM1,17 C2 U12",
    "BM4,2 C3 R311",
    "BM317,4 C3 D14",
    "BM315,20 C3 L311",
    "BM2,18 C3 U14",
};

constexpr int versionColumn = 35;
constexpr int entryIndent = 4;
// TRANSLATORS: the menu's last line, below the lessons, from column 5: at most 36 characters.
constexpr std::string_view exitLine = marked("Exit to DOS");
// Where the enter key's picture stands on the last row: the arrow, the
// line drawn up from it, and the brackets around them.
constexpr int enterKeyColumn = 35;

// Centred, with an exact half going right. A title too long to be centred
// starts in column 1 and is cut at column 40 rather than wrapping onto the
// frame below it.
void printTitle(Console& console, const std::string& title) {
  const double centred = (textColumns - static_cast<double>(title.size())) * 0.5;
  const int column = std::max(1, static_cast<int>(std::floor(centred + 0.5)));
  console.moveCursor(2, column);
  console.printText(std::string_view(title).substr(0, textColumns + 1 - column));
}

}  // namespace

// A lesson title is cut where its line ends, so it never runs onto the next row.
std::string menuLineText(const MenuFile& menu, int selection) {
  if (selection < 1 || selection > menu.count) return std::string(tr(exitLine));
  return menu.entry(selection).title.substr(0, textColumns - entryIndent);
}

void drawMenuScreen(Console& console, const MenuFile& menu, const ImageBlock& creditsBanner) {
  for (const std::string_view frame : frameStrings) console.drawString(frame);

  images::drawEmblem(console, 40, 145);

  printTitle(console, menu.title);

  // Columns 36-40 hold the version; a longer one would wrap onto the frame.
  console.moveCursor(2, versionColumn);
  console.printText("v");
  console.printText(std::string_view(menu.version).substr(0, textColumns - versionColumn));

  for (int i = 1; i <= menu.count; ++i) {
    console.moveCursor(entryRow(i), 1);
    console.printLine(std::string(entryIndent, ' ') + menuLineText(menu, i));
  }

  console.moveCursor(exitRow, 1);
  console.printLine(std::string(entryIndent, ' ') + menuLineText(menu, exitSelection));

  console.putImage(150, 148, creditsBanner, PutMode::exclusiveOr);

  console.moveCursor(24, 2);
  // TRANSLATORS: the menu's hint, row 24 from column 2 (at most 39 characters), going on in the next
  // message; {1} and {2} are the arrows up and down.
  console.printText(filled(tr("Use the UP {1} and DOWN {2} arrows on the"), {"\x18", "\x19"}));
  console.moveCursor(25, 1);
  // TRANSLATORS: the menu's hint, row 25 from column 1, before the enter key's picture: at most 33
  // characters.
  console.printText(tr("numeric key pad, then press ENTER"));
  console.moveCursor(25, enterKeyColumn);
  console.printText("(\x11  )");
  console.drawString("BM287,195 C3 R10 U3");
}

}  // namespace suite
