#include "platform/web/web_keys.h"

#include <array>
#include <utility>

namespace suite {

namespace {

// The key pad with NumLock off reaches a page as these same names.
constexpr std::array<std::pair<std::string_view, int>, 20> scanCodes{{
    {"Home", 71}, {"ArrowUp", 72},   {"PageUp", 73},   {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"End", 79},  {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82},    {"Delete", 83},
    {"F1", 59},   {"F2", 60},        {"F3", 61},       {"F4", 62},        {"F5", 63},
    {"F6", 64},   {"F7", 65},        {"F8", 66},       {"F9", 67},        {"F10", 68},
}};

}  // namespace

WebKeyAction webKeyAction(std::string_view domKey, int modifiers) {
  const bool ctrl = modifiers & webCtrl, alt = modifiers & webAlt, meta = modifiers & webMeta;
  if (domKey == "F11" || (domKey == "Enter" && alt && !ctrl && !meta)) {
    if (modifiers & webRepeat) return {{}, false};
    return {{}, true};
  }
  if ((domKey == "m" || domKey == "M") && ctrl && !alt && !meta) {
    WebKeyAction action;
    action.toggleSound = !(modifiers & webRepeat);
    return action;
  }
  // Ctrl+Alt is how some systems type AltGr's characters; alone, Ctrl, Alt and
  // the system key make browser shortcuts (reload, back, new tab).
  const bool altGr = ctrl && alt && !meta;
  if (domKey.size() == 1) {
    const auto c = static_cast<unsigned char>(domKey[0]);
    if (c < 32 || c > 126 || meta || ((ctrl || alt) && !altGr)) return {};
    return {Key(static_cast<char>(c))};
  }
  if (ctrl || alt || meta) return {};
  if (domKey == "Enter") return {keys::enter};
  if (domKey == "Escape") return {keys::esc};
  if (domKey == "Backspace") return {keys::backspace};
  if (domKey == "Tab") return {keys::tab};
  for (const auto& [name, code] : scanCodes)
    if (domKey == name) return {Key::extended(code)};
  return {};
}

std::string domKeyOf(Key key) {
  if (key == keys::enter) return "Enter";
  if (key == keys::esc) return "Escape";
  if (key == keys::backspace) return "Backspace";
  if (key == keys::tab) return "Tab";
  if (key.isCharacter()) return std::string(1, key.character());
  for (const auto& [name, code] : scanCodes)
    if (key.scanCode() == code) return std::string(name);
  return {};
}

}  // namespace suite
