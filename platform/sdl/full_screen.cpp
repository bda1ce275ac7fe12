// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/full_screen.h"

#include "platform/sdl/x11_desktop.h"

namespace suite {

namespace {

// SDL waits a moment for a window manager to move or resize a window; a
// window already where it is asked to be would make it wait for nothing.
void place(SDL_Window* window, const SDL_Rect& where) {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  if (x != where.x || y != where.y) SDL_SetWindowPosition(window, where.x, where.y);
  if (width != where.w || height != where.h) SDL_SetWindowSize(window, where.w, where.h);
}

}  // namespace

void FullScreen::set(bool on) {
  if (on == on_) return;
  on_ = on;
  if (!on) {
    if (byHand_)
      restoreWindow();
    else
      SDL_SetWindowFullscreen(window_, 0);
    byHand_ = false;
    return;
  }
  byHand_ = !windowIsManaged(window_);
  if (byHand_)
    fillDisplay();
  else
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void FullScreen::fillDisplay() {
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_Rect display{};
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) return;
  SDL_SetWindowBordered(window_, SDL_FALSE);
  place(window_, display);
}

void FullScreen::restoreWindow() {
  SDL_SetWindowBordered(window_, SDL_TRUE);
  place(window_, windowed_);
}

}  // namespace suite
