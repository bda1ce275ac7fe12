// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/display_start.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "base/catalogue.h"
#include "platform/sdl/x11_desktop.h"

namespace suite {

namespace {

// Without a display SDL falls back to drawing nowhere; a window no one can see
// would leave the suite waiting for keys forever. Asked for by name (as the
// benchmarks do), such a driver is taken.
bool onDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && std::string_view(asked).find(driver) != std::string_view::npos) return true;
  return driver != "offscreen" && driver != "dummy";
}

const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// A display that takes clients but failed SDL once (held by another
// client's grab, say) is tried a few times more; the reason kept is the
// last try's own, never one an earlier driver left behind.
Outcome<> startDriver(const char* driver, const char* display) {
  const bool x11 = std::string_view(driver) == "x11";
  for (int attempt = 1;; ++attempt) {
    SDL_VideoQuit();
    SDL_ClearError();
    if (SDL_VideoInit(driver) == 0) return {};
    std::string reason = SDL_GetError();
    if (reason.empty()) reason = "SDL gives no reason";
    if (!x11 || attempt == 5 || !x11DisplayTakesClients(display)) return Failure{reason};
    SDL_Delay(200);
  }
}

// Wayland finds its display through XDG_RUNTIME_DIR, or a full path in
// WAYLAND_DISPLAY; without either, SDL's look at it only has libwayland
// complain on standard error before the suite's own line. The user's
// SDL_VIDEODRIVER still wins.
void skipUnreachableWayland() {
  const char* wayland = variable("WAYLAND_DISPLAY");
  if (variable("XDG_RUNTIME_DIR") || (wayland && wayland[0] == '/')) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

}  // namespace

void startNoSessionBus() {
  if (variable("DBUS_SESSION_BUS_ADDRESS")) return;
  // The user's bus of a systemd session is found there without the variable.
  if (const char* runtime = variable("XDG_RUNTIME_DIR")) {
    struct stat status {};
    if (::stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return;
  }
  // An address of no known kind: the bus library fails at once, launching nothing.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

Outcome<> startVideo() {
  skipUnreachableWayland();
  SDL_ClearError();
  if (SDL_Init(SDL_INIT_VIDEO) == 0 && onDisplay()) return {};
  std::string named;
  for (const auto& [name, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    const char* display = variable(name);
    if (!display) continue;
    const Outcome<> started = startDriver(driver, display);
    if (started) return {};
    named += std::string(named.empty() ? "" : "; ") + "the display \"" + display + "\" (" + name +
             ") cannot be used: " + started.problem();
  }
  SDL_VideoQuit();
  return Failure{named.empty() ? std::string(trUtf8("no display available (is DISPLAY set?)"))
                               : filled(trUtf8("no display available: {1}"), {named})};
}

}  // namespace suite
