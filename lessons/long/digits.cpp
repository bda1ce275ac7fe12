// SPDX-License-Identifier: GPL-3.0-or-later
#include "lessons/long/digits.h"

namespace suite {

// Small helpers on int and digit text, where position 1 is the leftmost character.
int powerOfTen(int n) {
  int value = 1;
  for (int i = 0; i < n; ++i) value *= 10;
  return value;
}

int digitAt(std::string_view digits, int k) { return digits[k - 1] - '0'; }

std::string commaText(std::string_view digits) {
  if (digits.size() < 4) return std::string(digits);
  // The last three digits follow the comma: "12345" splits at 2, giving "12,345".
  const std::size_t head = digits.size() - 3;
  return std::string(digits.substr(0, head)) + "," + std::string(digits.substr(head));
}

}  // namespace suite
