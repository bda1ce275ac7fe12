// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/yes_no_keys.h"

#include "base/catalogue.h"

namespace suite {

namespace {

char letterOr(std::string_view translation, char english) {
  const bool oneLetter = translation.size() == 1 && translation[0] >= 'A' && translation[0] <= 'Z';
  return oneLetter ? translation[0] : english;
}

bool isLetter(Key key, char capital) {
  return key == Key{capital} || key == Key{static_cast<char>(capital - 'A' + 'a')};
}

}  // namespace

YesNoLetters yesNoLetters() {
  // TRANSLATORS: the letter a child presses for yes, and shown on the key pad: one capital A-Z. The
  // questions name it, as "(Y/N)".
  const char yes = letterOr(trc("the key for yes", "Y"), 'Y');
  // TRANSLATORS: the letter a child presses for no, and shown on the key pad: one capital A-Z.
  const char no = letterOr(trc("the key for no", "N"), 'N');
  // A language whose letters cross the English ones (a yes on N) keeps the English pair.
  if (yes == 'N' || no == 'Y' || yes == no) return {'Y', 'N'};
  return {yes, no};
}

bool isYesKey(Key key) {
  const YesNoLetters letters = yesNoLetters();
  return isLetter(key, letters.yes) || isLetter(key, 'Y');
}

bool isNoKey(Key key) {
  const YesNoLetters letters = yesNoLetters();
  return isLetter(key, letters.no) || isLetter(key, 'N');
}

}  // namespace suite
