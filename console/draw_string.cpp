// The pen language of the draw strings: B, M x,y, C n and the eight directions.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "console/console.h"

namespace suite {

namespace {

class CommandReader {
 public:
  explicit CommandReader(std::string_view text) : text_(text) {}

  bool atEnd() {
    skipSpaces();
    return pos_ >= text_.size();
  }
  char letter() { return static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_++]))); }
  bool number(int& value) {
    skipSpaces();
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    skipSpaces();
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) return false;
    long v = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      if (v < 100000) v = v * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
  }
  bool comma() {
    skipSpaces();
    if (pos_ < text_.size() && text_[pos_] == ',') {
      ++pos_;
      return true;
    }
    return false;
  }

 private:
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// A command outside the subset is skipped with the number that follows it; a
// movement without its number does nothing.
void Console::drawString(std::string_view commands) {
  CommandReader reader(commands);
  bool blind = false;
  while (!reader.atEnd()) {
    const char command = reader.letter();
    int dx = 0, dy = 0;
    switch (command) {
      case 'B': blind = true; continue;
      case 'C': {
        int colour = 0;
        if (reader.number(colour)) pen_.colour = colour & 3;
        continue;
      }
      case 'M': {
        int x = 0, y = 0;
        if (!reader.number(x) || !reader.comma() || !reader.number(y)) {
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
        reader.number(ignored);
        continue;
      }
    }
    int n = 0;
    if (!reader.number(n)) {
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
