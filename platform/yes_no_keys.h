// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a yes/no question takes: the running language's own letters for
// yes and no (J and N in German, O and N in French, S and N in Spanish), which
// its questions name and the pad shows, and the English Y and N as well, which
// a child may have learnt from the keyboard.
#pragma once

#include "platform/key.h"

namespace suite {

// The language's letters, as capitals: its translation of "Y" and of "N"
// when each is one letter A-Z, else Y and N.
struct YesNoLetters {
  char yes;
  char no;
};
YesNoLetters yesNoLetters();

bool isYesKey(Key key);
bool isNoKey(Key key);

}  // namespace suite
