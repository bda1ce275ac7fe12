// SPDX-License-Identifier: GPL-3.0-or-later
// How the screen reaches the window: drawn by the suite itself into the
// window's own pixels (frame_scaler.h), or scaled by a graphics card through
// SDL's accelerated renderer where there is a real one.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/sdl/key_pad.h"

namespace suite {

class WindowPicture {
 public:
  virtual ~WindowPicture() = default;
  // The screen's palette indices (the cursor drawn in): drawn where they
  // changed and put on the window.
  virtual void show(const FrameBuffer& indices, DisplayMode mode) = 0;
  // The window was uncovered: what it showed, put on it again.
  virtual void showAgain() = 0;
  // The window was resized or lost its drawing: all of it drawn again.
  virtual void refresh() = 0;
  // The key pad shown beside the picture as it is now, or hidden (nullptr),
  // the picture keeping the text row of `keep` where it was; false where this
  // way of drawing has no pad.
  virtual bool showPad(const KeyPad* pad, const std::optional<RowAnchor>& keep = {}) {
    (void)pad;
    (void)keep;
    return false;
  }
};

// Whether the window should be made for OpenGL, so that trying the
// accelerated renderer does not make SDL re-create it (a second window, a blink).
bool mayUseAcceleratedRenderer();

// The two ways, each in its own file; nothing when SDL cannot draw that way.
std::unique_ptr<WindowPicture> makeSurfacePicture(SDL_Window* window);
std::unique_ptr<WindowPicture> makeRendererPicture(SDL_Renderer* renderer);

// The way chosen for this machine (see docs/benchmarks.md), or a failure
// when nothing can draw in the window.
Outcome<std::unique_ptr<WindowPicture>> openWindowPicture(SDL_Window* window);

}  // namespace suite
