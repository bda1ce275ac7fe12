// The routines that wait for one acceptable key. A key that is not acceptable
// is dropped without a sign and the wait goes on.
#include "shell/shell.h"

namespace suite {

namespace {

bool isYesNoKey(Key key) { return key == Key{'Y'} || key == Key{'y'} || key == Key{'N'} || key == Key{'n'}; }

}  // namespace

void waitKey(Lesson& lesson) {
  lesson.state.lastKey = {};
  while (!lesson.state.lastKey) lesson.state.lastKey = lesson.console.readKey();
}

void askYesNo(Lesson& lesson) {
  do waitKey(lesson);
  while (!isYesNoKey(lesson.state.lastKey));
  lesson.console.printLine(std::string(1, lesson.state.lastKey.character()));
}

void waitSpaceOrEsc(Lesson& lesson) {
  for (;;) {
    waitKey(lesson);
    if (lesson.state.lastKey == keys::space) return;
    if (lastKeyIsEsc(lesson)) throw GameAbandoned{};
  }
}

void readDigit(Lesson& lesson) {
  do waitKey(lesson);
  while (!lesson.state.lastKey.isDigit());
  lesson.state.digitValue = lesson.state.lastKey.digitValue();
}

void readDigitOrEsc(Lesson& lesson) {
  do waitKey(lesson);
  while (!lesson.state.lastKey.isDigit() && !lastKeyIsEsc(lesson));
  if (!lastKeyIsEsc(lesson)) lesson.state.digitValue = lesson.state.lastKey.digitValue();
}

// An extended key is no character and so never lies in the range.
void readDigitInRange(Lesson& lesson) {
  const Key& key = lesson.state.lastKey;
  const std::string& high = lesson.state.rangeHigh;
  do waitKey(lesson);
  while (!(key.isCharacter() && !high.empty() && key.character() >= '2' && key.character() <= high[0]));
}

void readOption(Lesson& lesson) {
  do readDigit(lesson);
  while (lesson.state.digitValue < 1 || lesson.state.digitValue > 4);
  lesson.state.option = lesson.state.digitValue;
}

bool lastKeyIsEsc(const Lesson& lesson) { return lesson.state.lastKey == keys::esc; }
bool lastKeyIsYes(const Lesson& lesson) { return lesson.state.lastKey == Key{'Y'} || lesson.state.lastKey == Key{'y'}; }

}  // namespace suite
