// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/adult_message.h"

#include <cstdio>
#include <cstring>

#include "base/catalogue.h"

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

std::string cannotWriteOutput(int error) {
  // TRANSLATORS: {1} is the system's reason.
  return error ? filled(trUtf8("cannot write to standard output: {1}"), {std::strerror(error)})
               : std::string(trUtf8("cannot write to standard output: the output refused it"));
}

}  // namespace suite
