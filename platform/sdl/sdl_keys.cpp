// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"

#include <algorithm>
#include <string_view>

#include "platform/code_page_437.h"

namespace suite {

namespace {

// The key pad counts only with NumLock off; with it on, its digits arrive as text.
Key keyPadKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return keys::home;
    case SDLK_KP_8: return keys::up;
    case SDLK_KP_9: return keys::pageUp;
    case SDLK_KP_4: return keys::left;
    case SDLK_KP_6: return keys::right;
    case SDLK_KP_1: return keys::end;
    case SDLK_KP_2: return keys::down;
    case SDLK_KP_3: return keys::pageDown;
    case SDLK_KP_0: return keys::insert;
    case SDLK_KP_PERIOD: return keys::del;
    default: return {};
  }
}

Key extendedKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME: return keys::home;
    case SDLK_UP: return keys::up;
    case SDLK_PAGEUP: return keys::pageUp;
    case SDLK_LEFT: return keys::left;
    case SDLK_RIGHT: return keys::right;
    case SDLK_END: return keys::end;
    case SDLK_DOWN: return keys::down;
    case SDLK_PAGEDOWN: return keys::pageDown;
    case SDLK_INSERT: return keys::insert;
    case SDLK_DELETE: return keys::del;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return keys::function(1 + static_cast<int>(key - SDLK_F1));
  return {};
}

}  // namespace

KeyAction keyActionFor(SDL_Keycode key, Uint16 modifiers) {
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  if (key == SDLK_F11 || (enter && (modifiers & KMOD_ALT))) return {{}, WindowCommand::toggleFullScreen};
  // No lesson reads a control key, so Ctrl+Q and Ctrl+M take nothing from a child.
  if (modifiers & KMOD_CTRL) {
    if (key == SDLK_q) return {{}, WindowCommand::quit};
    if (key == SDLK_m) return {{}, WindowCommand::toggleSound};
  }
  if (enter) return {keys::enter};
  switch (key) {
    case SDLK_ESCAPE: return {keys::esc};
    case SDLK_BACKSPACE: return {keys::backspace};
    case SDLK_TAB: return {keys::tab};
    default: break;
  }
  if (const Key extended = extendedKey(key)) return {extended};
  if (const Key pad = keyPadKey(key); pad && !(modifiers & KMOD_NUM)) return {pad};
  return {};
}

// A character beyond ASCII is its code in the PC set ("ä" for a name), or
// nothing where the set has no such character.
std::vector<Key> keysFromText(const char* utf8) {
  std::vector<Key> typed;
  const std::string_view text(utf8);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = std::min(utf8Length(text[i]), text.size() - i);
    const auto c = static_cast<unsigned char>(text[i]);
    if (length == 1) {
      if (c >= 32 && c <= 126) typed.emplace_back(static_cast<char>(c));
    } else if (!decodedUtf8(text.substr(i, length))) {
      i += 1;  // a broken sequence, which takes nothing after it with it
      continue;
    } else if (const std::optional<char> code = pcCodeOfCharacter(text.substr(i, length)); code) {
      if (static_cast<unsigned char>(*code) >= 128) typed.emplace_back(*code);
    }
    i += length;
  }
  return typed;
}

}  // namespace suite
