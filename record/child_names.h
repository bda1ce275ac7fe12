// SPDX-License-Identifier: GPL-3.0-or-later
// One child however the name was typed: names that differ only in letter case
// or in the spaces around and between their words are one child, and an adult
// may join two names more. The page's results carry the same rules in
// JavaScript, held to these by a test.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "record/kept_game.h"

namespace suite {

// The name's words as typed, one space between them.
std::string tidiedName(std::string_view name);

// The name as it is compared: tidied, in lower case (A-Z only, as the name
// editor types them).
std::string childNameKey(std::string_view name);

// A game's name as typed and tidied: the first name and the last.
std::string typedName(const GameResult& game);

// The adult's joins: a name's key to the key of the name it was joined to.
using ChildJoins = std::map<std::string, std::string>;

// The child a name's key belongs to: the key it was joined to, or its own.
std::string joinedChild(const ChildJoins& joins, std::string key);

// Each game's `child`: for a game whose name was joined to another, or
// another to it, the name most recently typed of all the games of that child;
// empty for the others. `games` are in the order kept.
void nameJoinedChildren(std::vector<KeptGame>& games, const ChildJoins& joins);

}  // namespace suite
