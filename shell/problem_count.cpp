// SPDX-License-Identifier: GPL-3.0-or-later
// "How many problems?": the count is read digit by digit against the range
// the prompt announces.
#include <string>

#include "shell/shell.h"

namespace suite {

namespace {

struct CountRange {
  std::string_view lowest, highest;
};

CountRange rangeFor(int option) { return option == 1 ? CountRange{"1", "5"} : CountRange{"3", "20"}; }

int valueOf(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

// The prompt promises a range, and a child who types 7 in the demonstration
// or 0 anywhere would get what it does not promise; keys that cannot lead to
// a count in the range are dropped like any other unacceptable key. A second
// digit that would pass the highest is echoed as the digit that makes the
// highest, so "2" then "9" shows and gives 20.
void readProblemCount(Lesson& lesson) {
  Console& console = lesson.console;
  LessonState& state = lesson.state;
  const CountRange range = rangeFor(state.option);
  const int lowest = valueOf(range.lowest);
  const int highest = valueOf(range.highest);
  console.moveCursor(22, 2);
  // TRANSLATORS: at column 2 of row 22, the count typed after it: at most 37 characters. {1} is the range
  // of counts, as 3-20.
  console.printText(
      filled(tr("How many problems? ({1}) "),
             {std::string(range.lowest) + std::string(lesson.profile.countRangeDash) + std::string(range.highest)}));

  std::string digits;
  const std::size_t digitsToRead = range.highest.size();
  while (digits.size() < digitsToRead) {
    const int value = readDigit(lesson, InputHint::count);
    char digit = static_cast<char>('0' + value);
    if (digits.empty()) {
      if (value >= lowest && value <= highest) {
        console.printText(std::string(1, digit));
        state.problemCount = value;
        return;
      }
      const bool startsTwoDigits = digitsToRead > 1 && value > 0 && value * 10 <= highest;
      if (!startsTwoDigits) continue;
    } else if (valueOf(digits + digit) > highest) {
      digit = range.highest[digits.size()];
    }
    console.printText(std::string(1, digit));
    digits += digit;
  }
  state.problemCount = valueOf(digits);
}

}  // namespace suite
