// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's choices of full screen and sound, kept per user between starts
// in a small text file of the user's configuration folder. Written only when
// the adult changes one; a file that cannot be read or makes no sense is
// ignored with one line of warning, and the suite starts as if it were not there.
#pragma once

#include <optional>
#include <string>

#include "base/outcome.h"
#include "platform/text_file_search.h"

namespace suite {

struct RememberedChoices {
  std::optional<bool> fullScreen;  // nothing: never chosen
  std::optional<bool> muted;

  bool operator==(const RememberedChoices&) const = default;
};

// $XDG_CONFIG_HOME/arithmetic-suite/settings, or ~/.config/...; empty when
// neither the variable nor HOME gives an absolute folder.
std::string rememberedChoicesFile(const Environment& environment);

// Lines "fullscreen=yes|no" and "mute=yes|no"; blank lines and lines that
// start with # are passed over. Nothing when any other line is there.
std::optional<RememberedChoices> parseRememberedChoices(const std::string& text);
std::string formatRememberedChoices(const RememberedChoices& choices);

// A missing file is no choice yet and no warning; `warning` says, in one
// line, why a file that is there was ignored.
RememberedChoices readRememberedChoices(const std::string& file, std::string& warning);

// Made whole or not at all (a new file moved over the old one), with the
// folder made when it is missing.
Outcome<> writeRememberedChoices(const std::string& file, const RememberedChoices& choices);

}  // namespace suite
