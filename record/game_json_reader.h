// SPDX-License-Identifier: GPL-3.0-or-later
// A game's JSON, as gameJson (record/record_formats.h) writes it, read back
// into the game it was written from: what a hub receives from a device, and
// what a device reads from a hub. Every field is checked (its type, its
// range, the device's id, the problems' places), so that nothing a stranger
// sends goes into a record unchecked.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "base/outcome.h"
#include "record/kept_game.h"

namespace suite {

// The game, or what is wrong with the JSON (`"option" must be a whole number
// from 1 to 4`, `problem 2: "right" must be true or false`).
Outcome<KeptGame> readGameJson(const nlohmann::json& game);
// The same from the JSON's text.
Outcome<KeptGame> readGameJsonText(std::string_view text);

}  // namespace suite
