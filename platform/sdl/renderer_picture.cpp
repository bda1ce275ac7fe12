// SPDX-License-Identifier: GPL-3.0-or-later
// A graphics card does the scaling: the 320 x 200 screen is uploaded as it
// is, copied at whole multiples into a texture read with whole pixels, and
// that texture is stretched smoothly onto the letter-boxed area.
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/picture_layout.h"
#include "platform/screen_pixels.h"
#include "platform/sdl/window_picture.h"

namespace suite {

namespace {

static_assert(sizeof(Rgb) == 3, "the frame is uploaded as packed RGB24");

class RendererPicture : public WindowPicture {
 public:
  explicit RendererPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RendererPicture() override {
    dropTextures();
    SDL_DestroyRenderer(renderer_);
  }
  RendererPicture(const RendererPicture&) = delete;
  RendererPicture& operator=(const RendererPicture&) = delete;

  void show(const FrameBuffer& indices, DisplayMode mode) override {
    const auto palette = paletteFor(mode);
    for (std::size_t i = 0; i < indices.size(); ++i) pixels_[i] = palette[indices[i] & 3];
    if (frameTexture_)
      SDL_UpdateTexture(frameTexture_, nullptr, pixels_.data(), screenWidth * static_cast<int>(sizeof(Rgb)));
    present();
  }

  void showAgain() override { present(); }

  bool showPad(const KeyPad* pad, const std::optional<RowAnchor>& keep) override {
    pad_ = pad ? std::optional<KeyPad>(*pad) : std::nullopt;
    keep_ = keep;
    if (padTexture_) SDL_DestroyTexture(padTexture_);
    padTexture_ = nullptr;
    present();
    return true;
  }

  void refresh() override {
    // A lost device takes every texture with it; they are made again from the kept pixels.
    dropTextures();
    present();
  }

 private:
  void dropTextures() {
    if (scaledTexture_) SDL_DestroyTexture(scaledTexture_);
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    if (padTexture_) SDL_DestroyTexture(padTexture_);
    scaledTexture_ = frameTexture_ = padTexture_ = nullptr;
    scaledWidth_ = scaledHeight_ = 0;
  }
  bool makeFrameTexture();
  SDL_Texture* scaledPicture(const PictureLayout& layout);
  void present();
  void presentPad(const Rect& area);

  SDL_Renderer* renderer_;
  SDL_Texture* frameTexture_ = nullptr;   // 320 x 200, read with whole pixels
  SDL_Texture* scaledTexture_ = nullptr;  // whole multiples of it, read smoothly
  int scaledWidth_ = 0, scaledHeight_ = 0;
  std::optional<KeyPad> pad_;
  std::optional<RowAnchor> keep_;
  SDL_Texture* padTexture_ = nullptr;  // the pad drawn at its area's size, made again when it changes
  int padWidth_ = 0, padHeight_ = 0;
  std::array<Rgb, screenWidth * screenHeight> pixels_{};
};

bool RendererPicture::makeFrameTexture() {
  frameTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  if (!frameTexture_) return false;
  SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  SDL_UpdateTexture(frameTexture_, nullptr, pixels_.data(), screenWidth * static_cast<int>(sizeof(Rgb)));
  return true;
}

void RendererPicture::present() {
  if (!frameTexture_ && !makeFrameTexture()) return;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
  const PictureLayout layout = layoutPicture(width, height, pad_.has_value(), keep_);
  SDL_Texture* picture = scaledPicture(layout);
  // A card clears for nothing, and what its back buffer held is undefined.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{layout.x, layout.y, layout.width, layout.height};
  SDL_RenderCopy(renderer_, picture, nullptr, &area);
  if (pad_) presentPad(padArea(width, height));
  SDL_RenderPresent(renderer_);
}

void RendererPicture::presentPad(const Rect& area) {
  if (area.width <= 0 || area.height <= 0) return;
  if (padTexture_ && (area.width != padWidth_ || area.height != padHeight_)) {
    SDL_DestroyTexture(padTexture_);
    padTexture_ = nullptr;
  }
  if (!padTexture_) {
    padTexture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, area.width, area.height);
    if (!padTexture_) return;
    padWidth_ = area.width;
    padHeight_ = area.height;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(area.width) * area.height);
    const auto argb = [](Rgb c) { return 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b; };
    pad_->draw(pixels.data(), area.width * 4, {0, 0, area.width, area.height}, argb);
    SDL_UpdateTexture(padTexture_, nullptr, pixels.data(), area.width * 4);
  }
  const SDL_Rect where{area.x, area.y, area.width, area.height};
  SDL_RenderCopy(renderer_, padTexture_, nullptr, &where);
}

// The frame copied at whole multiples, so that the smooth scale after it only
// softens the edges of big pixels and never smears small ones.
SDL_Texture* RendererPicture::scaledPicture(const PictureLayout& layout) {
  const int width = layout.scaleX * screenWidth, height = layout.scaleY * screenHeight;
  if (!scaledTexture_ || width != scaledWidth_ || height != scaledHeight_) {
    if (scaledTexture_) SDL_DestroyTexture(scaledTexture_);
    scaledTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    scaledWidth_ = width;
    scaledHeight_ = height;
    if (scaledTexture_) {
      SDL_SetTextureScaleMode(scaledTexture_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(scaledTexture_, SDL_BLENDMODE_NONE);
    }
  }
  // A renderer that cannot draw into a texture still shows sharp, if uneven, pixels.
  if (!scaledTexture_ || SDL_SetRenderTarget(renderer_, scaledTexture_) != 0) return frameTexture_;
  SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  return scaledTexture_;
}

}  // namespace

std::unique_ptr<WindowPicture> makeRendererPicture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  return std::make_unique<RendererPicture>(renderer);
}

}  // namespace suite
