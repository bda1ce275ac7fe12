// SPDX-License-Identifier: GPL-3.0-or-later
// The pen language of the draw strings: B, M x,y, C n and the eight directions.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "console/command_scanner.h"
#include "console/console.h"

namespace suite {

namespace {

// A coordinate may carry a sign.
bool signedNumber(CommandScanner& reader, int& value) {
  const bool negative = reader.accept('-');
  if (!negative) reader.accept('+');
  const auto number = reader.number();
  if (!number) return false;
  value = negative ? -*number : *number;
  return true;
}

}  // namespace

// A command outside the subset is skipped with the number that follows it; a
// movement without its number does nothing.
void Console::drawString(std::string_view commands) {
  CommandScanner reader(commands);
  bool blind = false;
  while (!reader.atEnd()) {
    const char command = reader.letter();
    int dx = 0, dy = 0;
    switch (command) {
      case 'B': blind = true; continue;
      case 'C': {
        int colour = 0;
        if (signedNumber(reader, colour)) pen_.colour = colour & 3;
        continue;
      }
      case 'M': {
        int x = 0, y = 0;
        if (!signedNumber(reader, x) || !reader.accept(',') || !signedNumber(reader, y)) {
          blind = false;
          continue;
        }
        if (!blind) drawLine(pen_.x, pen_.y, x, y, pen_.colour);
        pen_.x = x, pen_.y = y;
        blind = false;
        continue;
      }
      case 'U': dy = -1; break;
      case 'D': dy = 1; break;
      case 'L': dx = -1; break;
      case 'R': dx = 1; break;
      case 'E': dx = 1, dy = -1; break;
      case 'F': dx = 1, dy = 1; break;
      case 'G': dx = -1, dy = 1; break;
      case 'H': dx = -1, dy = -1; break;
      default: {
        int ignored = 0;
        signedNumber(reader, ignored);
        continue;
      }
    }
    int n = 0;
    if (!signedNumber(reader, n)) {
      blind = false;
      continue;
    }
    // The pen stays within the programs' 16-bit numbers.
    const int x = std::clamp(pen_.x + dx * n, -32768, 32767), y = std::clamp(pen_.y + dy * n, -32768, 32767);
    if (!blind) drawLine(pen_.x, pen_.y, x, y, pen_.colour);
    pen_.x = x, pen_.y = y;
    blind = false;
  }
}

}  // namespace suite
