// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of suite-sim, read into what a run needs; the screens
// guard reads its scenarios with the same rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "base/outcome.h"
#include "platform/headless/headless_platform.h"

namespace suite {

struct SimArguments {
  std::string program;
  HeadlessOptions options;
  std::string png, wav;
  bool text = false, log = false;
  bool help = false;  // --help: nothing else is read
  // --hub URL [--join CODE] [--hub-ca FILE]: the class hub the record's games
  // are sent to once the run has kept them; empty: none.
  std::string hubUrl, joinCode, hubCa;
  // --language: the twin speaks English unless told, whatever the machine's
  // locale, so that a run is the same on every machine.
  std::string language{englishCode};
};

// The arguments after the command's own name, or the reason they are not a
// run suite-sim can make.
Outcome<SimArguments> parseSimArguments(const std::vector<std::string>& args);

}  // namespace suite
