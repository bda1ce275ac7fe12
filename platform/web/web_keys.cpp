// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/web_keys.h"

#include <array>
#include <utility>

#include "platform/code_page_437.h"

namespace suite {

namespace {

// The key pad with NumLock off reaches a page as these same names.
constexpr std::array<std::pair<std::string_view, Key>, 20> extendedKeys{{
    {"Home", keys::home},        {"ArrowUp", keys::up},     {"PageUp", keys::pageUp},  {"ArrowLeft", keys::left},
    {"ArrowRight", keys::right}, {"End", keys::end},        {"ArrowDown", keys::down}, {"PageDown", keys::pageDown},
    {"Insert", keys::insert},    {"Delete", keys::del},     {"F1", keys::function(1)}, {"F2", keys::function(2)},
    {"F3", keys::function(3)},   {"F4", keys::function(4)}, {"F5", keys::function(5)}, {"F6", keys::function(6)},
    {"F7", keys::function(7)},   {"F8", keys::function(8)}, {"F9", keys::function(9)}, {"F10", keys::function(10)},
}};

}  // namespace

WebKeyAction webKeyAction(std::string_view domKey, int modifiers) {
  const bool ctrl = modifiers & webCtrl, alt = modifiers & webAlt, meta = modifiers & webMeta;
  if (domKey == "F11" || (domKey == "Enter" && alt && !ctrl && !meta)) {
    if (modifiers & webRepeat) return {};
    return {{}, WindowCommand::toggleFullScreen};
  }
  if ((domKey == "m" || domKey == "M") && ctrl && !alt && !meta) {
    return {{}, modifiers & webRepeat ? WindowCommand::none : WindowCommand::toggleSound};
  }
  // Ctrl+Alt is how some systems type AltGr's characters; alone, Ctrl, Alt and
  // the system key make browser shortcuts (reload, back, new tab).
  const bool altGr = ctrl && alt && !meta;
  if (domKey.size() == 1) {
    const auto c = static_cast<unsigned char>(domKey[0]);
    if (c < 32 || c > 126 || meta || ((ctrl || alt) && !altGr)) return {};
    return {Key(static_cast<char>(c))};
  }
  // A letter beyond ASCII ("ä" for a name) is its code in the PC set; one the set lacks is nothing.
  if (domKey.size() == utf8Length(domKey[0]) && domKey.size() > 1) {
    const std::optional<char> code = pcCodeOfCharacter(domKey);
    if (!code || static_cast<unsigned char>(*code) < 128 || meta || ((ctrl || alt) && !altGr)) return {};
    return {Key(*code)};
  }
  if (ctrl || alt || meta) return {};
  if (domKey == "Enter") return {keys::enter};
  if (domKey == "Escape") return {keys::esc};
  if (domKey == "Backspace") return {keys::backspace};
  if (domKey == "Tab") return {keys::tab};
  for (const auto& [name, key] : extendedKeys)
    if (domKey == name) return {key};
  return {};
}

std::string domKeyOf(Key key) {
  if (key == keys::enter) return "Enter";
  if (key == keys::esc) return "Escape";
  if (key == keys::backspace) return "Backspace";
  if (key == keys::tab) return "Tab";
  // A letter beyond ASCII as the keydown names it: "ä" in UTF-8.
  if (key.isCharacter()) return utf8Of(pcCharacterSet[static_cast<unsigned char>(key.character())]);
  for (const auto& [name, extended] : extendedKeys)
    if (key == extended) return std::string(name);
  return {};
}

}  // namespace suite
