// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/window_picture.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "base/catalogue.h"

namespace suite {

namespace {

// The environment's word first: "software" for the suite's own drawing, any
// other of SDL's renderers by name for that one.
const char* askedRenderer() {
  const char* asked = std::getenv("SDL_RENDER_DRIVER");
  return asked && *asked ? asked : nullptr;
}

bool askedForOwnDrawing() {
  const char* asked = askedRenderer();
  return asked && std::string_view(asked) == "software";
}

// Without a graphics device node Mesa could only offer its CPU rasteriser,
// which costs a compiler's worth of memory and a blink to find out.
bool graphicsDeviceNode() {
#ifdef __linux__
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", error);
#else
  return true;
#endif
}

// OpenGL on the CPU (Mesa's llvmpipe and softpipe, Google's SwiftShader, ...)
// says so in its renderer string; it is no faster than the suite's own drawing.
bool onRealHardware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return true;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int glRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const char* name = getString ? reinterpret_cast<const char*>(getString(glRenderer)) : nullptr;
  if (!name) return false;
  const std::string_view text(name);
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software", "software", "SwiftShader", "swrast"})
    if (text.find(cpu) != std::string_view::npos) return false;
  return true;
}

}  // namespace

bool mayUseAcceleratedRenderer() {
  if (askedForOwnDrawing()) return false;
  return askedRenderer() || graphicsDeviceNode();
}

Outcome<std::unique_ptr<WindowPicture>> openWindowPicture(SDL_Window* window) {
  if (mayUseAcceleratedRenderer()) {
    // A renderer asked for by name is taken as it is; the default one only on a real card.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, askedRenderer() ? 0 : SDL_RENDERER_ACCELERATED);
    if (renderer && (askedRenderer() || onRealHardware(renderer))) {
      if (auto picture = makeRendererPicture(renderer)) return picture;
      return Failure{filled(trUtf8("cannot draw in the window with SDL's renderer: {1}"), {SDL_GetError()})};
    }
    if (renderer) SDL_DestroyRenderer(renderer);
  }
  SDL_ClearError();
  if (auto picture = makeSurfacePicture(window)) return picture;
  // Some displays (Wayland) give a window no pixels of its own: SDL's
  // renderer draws there, on the CPU if need be.
  std::string why = SDL_GetError();
  if (why.empty()) why = "SDL gives no reason";
  SDL_ClearError();
  if (auto picture = makeRendererPicture(SDL_CreateRenderer(window, -1, 0))) return picture;
  std::string rendererWhy = SDL_GetError();
  if (rendererWhy.empty()) rendererWhy = "SDL gives no reason";
  // TRANSLATORS: {1} and {2} are why each way of drawing failed, in SDL's words.
  return Failure{
      filled(trUtf8("cannot draw in the window: its own pixels: {1}; SDL's renderer: {2}"), {why, rendererWhy})};
}

}  // namespace suite
