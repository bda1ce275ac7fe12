#include "platform/sdl/sdl_keys.h"

namespace suite {

namespace {

std::string extended(int scanCode) { return {'\0', static_cast<char>(scanCode)}; }

// The key pad counts only with NumLock off; with it on, its digits arrive as text.
int keyPadScanCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
  }
}

int scanCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + static_cast<int>(key - SDLK_F1);
  return 0;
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
  if (enter) return {"\r"};
  switch (key) {
    case SDLK_ESCAPE: return {"\x1b"};
    case SDLK_BACKSPACE: return {"\b"};
    case SDLK_TAB: return {"\t"};
    default: break;
  }
  if (const int code = scanCodeFor(key)) return {extended(code)};
  if (const int code = keyPadScanCode(key); code && !(modifiers & KMOD_NUM)) return {extended(code)};
  return {};
}

std::vector<std::string> keysFromText(const char* utf8) {
  std::vector<std::string> keys;
  for (const char* p = utf8; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // Bytes of other characters are all 128 or above, so none is taken for ASCII.
    if (c >= 32 && c <= 126) keys.emplace_back(1, static_cast<char>(c));
  }
  return keys;
}

}  // namespace suite
