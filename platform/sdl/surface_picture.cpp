// SPDX-License-Identifier: GPL-3.0-or-later
// The suite draws the window's pixels itself: no renderer, no texture, no
// second copy of the picture, and only the changed rows go to the display.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/picture_layout.h"
#include "platform/sdl/frame_scaler.h"
#include "platform/sdl/window_picture.h"

namespace suite {

namespace {

class SurfacePicture : public WindowPicture {
 public:
  explicit SurfacePicture(SDL_Window* window) : window_(window) {}
  ~SurfacePicture() override {
    if (format_) SDL_FreeFormat(format_);
  }
  SurfacePicture(const SurfacePicture&) = delete;
  SurfacePicture& operator=(const SurfacePicture&) = delete;

  void show(const FrameBuffer& indices, DisplayMode mode) override {
    indices_ = indices;
    mode_ = mode;
    draw();
  }

  void refresh() override {
    // After a resize SDL makes a new surface, perhaps at the old one's address.
    surface_ = nullptr;
    draw();
  }

  void showAgain() override { SDL_UpdateWindowSurface(window_); }

  bool showPad(const KeyPad* pad, const std::optional<RowAnchor>& keep) override {
    if ((pad ? pad_ == *pad : !pad_) && keep_ == keep) return true;
    pad_ = pad ? std::optional<KeyPad>(*pad) : std::nullopt;
    keep_ = keep;
    // The picture moves over for the pad, or back: all of the window drawn again.
    surface_ = nullptr;
    draw();
    return true;
  }

 private:
  void draw();

  SDL_Window* window_;
  FrameScaler scaler_;
  FrameScaler::PixelValue pixelValue_;
  SDL_Surface* surface_ = nullptr;
  SDL_PixelFormat* format_ = nullptr;  // what the scaler draws in, owned here
  // A window whose pixels are not 32 bits gets them drawn here first, then converted.
  std::vector<std::uint32_t> staging_;
  FrameBuffer indices_{};
  std::optional<KeyPad> pad_;
  std::optional<RowAnchor> keep_;
  DisplayMode mode_ = DisplayMode::colour;
};

void SurfacePicture::draw() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return;
  const bool direct = surface->format->BytesPerPixel == 4;
  if (surface != surface_ || surface->w != scaler_.width() || surface->h != scaler_.height()) {
    surface_ = surface;
    const Uint32 wanted = direct ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    if (!format_ || format_->format != wanted) {
      if (format_) SDL_FreeFormat(format_);
      format_ = SDL_AllocFormat(wanted);
      if (!format_) return;
    }
    SDL_PixelFormat* format = format_;
    pixelValue_ = [format](Rgb c) { return SDL_MapRGB(format, c.r, c.g, c.b); };
    scaler_.setOutput(surface->w, surface->h, pixelValue_, pad_.has_value(), keep_);
    staging_.assign(direct ? 0 : static_cast<std::size_t>(surface->w) * surface->h, 0);
  }

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::uint32_t* pixels = direct ? static_cast<std::uint32_t*>(surface->pixels) : staging_.data();
  const int pitch = direct ? surface->pitch : surface->w * 4;
  const std::vector<FrameScaler::RowSpan> spans = scaler_.draw(indices_, mode_, pixels, pitch);
  // The pad changes only with a new output, which the scaler draws whole, its area black.
  const bool whole = !spans.empty() && spans.front().first == 0 && spans.front().end == surface->h;
  if (pad_ && whole) pad_->draw(pixels, pitch, padArea(surface->w, surface->h), pixelValue_);
  if (!direct) {
    for (const auto& span : spans)
      SDL_ConvertPixels(surface->w, span.end - span.first, SDL_PIXELFORMAT_ARGB8888,
                        staging_.data() + static_cast<std::size_t>(span.first) * surface->w, pitch,
                        surface->format->format, static_cast<Uint8*>(surface->pixels) + span.first * surface->pitch,
                        surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  if (spans.empty()) return;
  std::vector<SDL_Rect> rects;
  for (const auto& span : spans) {
    const bool whole = span.first == 0 && span.end == surface->h;  // the first draw, bars and all
    rects.push_back({whole ? 0 : scaler_.pictureLeft(), span.first, whole ? surface->w : scaler_.pictureWidth(),
                     span.end - span.first});
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace

std::unique_ptr<WindowPicture> makeSurfacePicture(SDL_Window* window) {
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::make_unique<SurfacePicture>(window);
}

}  // namespace suite
