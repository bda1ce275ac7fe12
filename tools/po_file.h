// SPDX-License-Identifier: GPL-3.0-or-later
// A translator's catalogue (a gettext PO file) read as its messages: what
// the build compiles into the suite's tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/outcome.h"

namespace suite {

struct PoMessage {
  std::string context;  // empty for none
  std::string english;
  std::string translation;               // empty: not translated yet
  std::string englishPlural;             // a text with a number: its English for more than one, else empty
  std::vector<std::string> pluralForms;  // its translation's forms, msgstr[0], msgstr[1], ...
  bool fuzzy = false;                    // a guess awaiting the translator, never shown
  std::vector<std::string> references;   // the "#:" places, "shell/report.cpp:71"
};

// Every message but the header and the obsolete ones, as written; a fault
// is named by its line.
Outcome<std::vector<PoMessage>> readPoFile(std::string_view text);

// The language codes of a LINGUAS file: blank-separated, "#" to the end of
// a line a comment.
std::vector<std::string> readLinguas(std::string_view text);

}  // namespace suite
