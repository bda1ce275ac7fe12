// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/key.h"

#include <array>

namespace suite {

namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Read in both directions, by keyName and by namedKey, so a name logged from here can be typed in
// a script. The names must stay in lower case, as scripts are lowered before the lookup.
constexpr std::array<NamedKey, 25> namedKeys = {{
    {"enter", keys::enter},      {"esc", keys::esc},        {"bs", keys::backspace},   {"tab", keys::tab},
    {"space", keys::space},      {"home", keys::home},      {"up", keys::up},          {"pgup", keys::pageUp},
    {"left", keys::left},        {"right", keys::right},    {"end", keys::end},        {"down", keys::down},
    {"pgdn", keys::pageDown},    {"ins", keys::insert},     {"del", keys::del},        {"f1", keys::function(1)},
    {"f2", keys::function(2)},   {"f3", keys::function(3)}, {"f4", keys::function(4)}, {"f5", keys::function(5)},
    {"f6", keys::function(6)},   {"f7", keys::function(7)}, {"f8", keys::function(8)}, {"f9", keys::function(9)},
    {"f10", keys::function(10)},
}};

}  // namespace

// The table goes first, or the space bar would come out as a bare blank instead of "{space}".
std::string keyName(Key key) {
  for (const NamedKey& named : namedKeys)
    if (named.key == key) return "{" + std::string(named.name) + "}";
  if (key.isCharacter()) {
    const auto code = static_cast<unsigned char>(key.character());
    if (code >= 32 && code < 127) return std::string(1, key.character());
    // A control code or one beyond ASCII shows as its unsigned number: '\x84' gives "{132}", which
    // namedKey does not take back.
    return "{" + std::to_string(code) + "}";
  }
  if (key.isExtended()) return "{0 " + std::to_string(key.scanCode()) + "}";
  return "{}";
}

// An exact match; for nullopt the script parser reports an unknown key.
std::optional<Key> namedKey(std::string_view name) {
  for (const NamedKey& named : namedKeys)
    if (named.name == name) return named.key;
  return std::nullopt;
}

}  // namespace suite
