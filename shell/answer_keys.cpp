// SPDX-License-Identifier: GPL-3.0-or-later
// The routines that wait for one acceptable key. A key that is not acceptable
// is dropped without a sign and the wait goes on.
#include "platform/yes_no_keys.h"
#include "shell/shell.h"

namespace suite {

namespace {

bool isYesNo(Key key) { return isYesKey(key) || isNoKey(key); }

}  // namespace

Key waitKey(Lesson& lesson) {
  Key key;
  while (!key) key = lesson.console.readKey();
  return key;
}

bool askYesNo(Lesson& lesson) {
  lesson.console.expectInput(InputHint::yesNo);
  Key key;
  do key = waitKey(lesson);
  while (!isYesNo(key));
  lesson.console.printLine(std::string(1, key.character()));
  return isYesKey(key);
}

void waitSpaceOrEsc(Lesson& lesson) {
  lesson.console.expectInput(InputHint::continueBanner);
  for (;;) {
    const Key key = waitKey(lesson);
    if (key == keys::space) return;
    if (key == keys::esc) throw GameAbandoned{};
  }
}

int readDigit(Lesson& lesson, InputHint hint) {
  lesson.console.expectInput(hint);
  Key key;
  do key = waitKey(lesson);
  while (!key.isDigit());
  return key.digitValue();
}

std::optional<int> readDigitOrEsc(Lesson& lesson) {
  lesson.console.expectInput(InputHint::digit);
  Key key;
  do key = waitKey(lesson);
  while (!key.isDigit() && key != keys::esc);
  if (key == keys::esc) return std::nullopt;
  return key.digitValue();
}

// An extended key is no character and so never lies in the range.
int readDigitInRange(Lesson& lesson, char highest) {
  lesson.console.expectInput(InputHint::count);
  Key key;
  do key = waitKey(lesson);
  while (!(key.isCharacter() && key.character() >= '2' && key.character() <= highest));
  return key.digitValue();
}

int readOption(Lesson& lesson) {
  int digit;
  do digit = readDigit(lesson, InputHint::option);
  while (digit < 1 || digit > 4);
  return digit;
}

}  // namespace suite
