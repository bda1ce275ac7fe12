// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/child_names.h"

#include <algorithm>
#include <set>

namespace suite {

std::string tidiedName(std::string_view name) {
  std::string tidied;
  bool space = false;
  for (const char c : name) {
    if (c == ' ' || c == '\t') {
      space = !tidied.empty();
      continue;
    }
    if (space) tidied += ' ';
    space = false;
    tidied += c;
  }
  return tidied;
}

std::string childNameKey(std::string_view name) {
  std::string key = tidiedName(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

std::string typedName(const GameResult& game) { return tidiedName(game.firstName + " " + game.lastName); }

// Joins are kept one step deep, but a record written by hand may chain them,
// or even close a ring, whose names are then one child: its least key.
std::string joinedChild(const ChildJoins& joins, std::string key) {
  std::vector<std::string> path;
  for (auto next = joins.find(key); next != joins.end(); next = joins.find(key)) {
    path.push_back(key);
    key = next->second;
    if (const auto ring = std::find(path.begin(), path.end(), key); ring != path.end())
      return *std::min_element(ring, path.end());
  }
  return key;
}

void nameJoinedChildren(std::vector<KeptGame>& games, const ChildJoins& joins) {
  std::set<std::string> joined;
  for (const auto& [key, to] : joins) joined.insert(joinedChild(joins, key));
  std::map<std::string, std::string> latestName;  // a joined child's key to its name as last typed
  std::map<std::string, std::string> latestEnd;
  for (const KeptGame& game : games) {
    const std::string child = joinedChild(joins, childNameKey(typedName(game.game)));
    if (!joined.contains(child) || game.ended < latestEnd[child]) continue;
    latestEnd[child] = game.ended;
    latestName[child] = typedName(game.game);
  }
  for (KeptGame& game : games) {
    const auto name = latestName.find(joinedChild(joins, childNameKey(typedName(game.game))));
    game.child = name == latestName.end() ? "" : name->second;
  }
}

}  // namespace suite
