// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/adult_message.h"

#include <cstdio>

namespace suite {

namespace {

std::string& commandName() {
  static std::string name = "arithmetic-suite";
  return name;
}

}  // namespace

void setCommandName(std::string_view name) { commandName() = name; }

// One call, so that lines written from two threads never mix.
void tellAdult(const std::string& line) {
  const std::string text = commandName() + ": " + line + "\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace suite
