// The routines that wait for one acceptable key. A key that is not acceptable
// is dropped without a sign and the wait goes on.
#include "shell/shell.h"

namespace suite {

namespace {

constexpr char esc = 27;

bool isDigitKey(const std::string& key) { return key.size() == 1 && key[0] >= '0' && key[0] <= '9'; }
bool isYesNoKey(const std::string& key) { return key == "Y" || key == "y" || key == "N" || key == "n"; }

}  // namespace

void waitKey(Lesson& lesson) {
  lesson.state.lastKey.clear();
  while (lesson.state.lastKey.empty()) lesson.state.lastKey = lesson.console.readKey();
}

void askYesNo(Lesson& lesson) {
  do waitKey(lesson);
  while (!isYesNoKey(lesson.state.lastKey));
  lesson.console.printLine(lesson.state.lastKey);
}

void waitSpaceOrEsc(Lesson& lesson) {
  for (;;) {
    waitKey(lesson);
    if (lesson.state.lastKey == " ") return;
    if (lastKeyIsEsc(lesson)) throw GameAbandoned{};
  }
}

void readDigit(Lesson& lesson) {
  do waitKey(lesson);
  while (!isDigitKey(lesson.state.lastKey));
  lesson.state.digitValue = lesson.state.lastKey[0] - '0';
}

void readDigitOrEsc(Lesson& lesson) {
  do waitKey(lesson);
  while (!isDigitKey(lesson.state.lastKey) && !lastKeyIsEsc(lesson));
  if (!lastKeyIsEsc(lesson)) lesson.state.digitValue = lesson.state.lastKey[0] - '0';
}

// An extended key starts with character 0 and so never lies in the range.
void readDigitInRange(Lesson& lesson) {
  const std::string& key = lesson.state.lastKey;
  const std::string& high = lesson.state.rangeHigh;
  do waitKey(lesson);
  while (!(key.size() == 1 && !high.empty() && key[0] >= '2' && key[0] <= high[0]));
}

void readOption(Lesson& lesson) {
  do readDigit(lesson);
  while (lesson.state.digitValue < 1 || lesson.state.digitValue > 4);
  lesson.state.option = lesson.state.digitValue;
}

bool lastKeyIsEsc(const Lesson& lesson) { return lesson.state.lastKey.size() == 1 && lesson.state.lastKey[0] == esc; }
bool lastKeyIsYes(const Lesson& lesson) { return lesson.state.lastKey == "Y" || lesson.state.lastKey == "y"; }

}  // namespace suite
