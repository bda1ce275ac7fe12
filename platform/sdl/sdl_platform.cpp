// The real window, its sound and its keys, on SDL.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/local_clock.h"
#include "platform/picture_layout.h"
#include "platform/screen_pixels.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/tone_synth.h"

namespace suite {

namespace {

static_assert(sizeof(Rgb) == 3, "the frame is uploaded as packed RGB24");

constexpr int sampleRate = 44100;
// About 23 ms: a tune starts without a noticeable delay, and the audio thread
// wakes only some 40 times a second while the suite waits.
constexpr int audioBufferSamples = 1024;

// Without a display SDL falls back to drawing nowhere; a window no one can see
// would leave the suite waiting for keys forever. Asked for by name (as the
// benchmarks do), such a driver is taken.
bool onDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked && std::string_view(asked).find(driver) != std::string_view::npos) return true;
  return driver != "offscreen" && driver != "dummy";
}

// The one line an adult reads when no window opens: the display named and
// SDL's reason it cannot be used, or, when none is named, the likely cause.
std::string whyNoDisplay() {
  std::string why = SDL_GetError();
  std::string named;
  for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}}) {
    const char* display = std::getenv(variable);
    if (!display || !*display) continue;
    // SDL fell back to drawing nowhere; asking for the driver again gives its reason.
    SDL_VideoQuit();
    const std::string reason = SDL_VideoInit(driver) == 0 ? why : SDL_GetError();
    SDL_VideoQuit();
    named += std::string(named.empty() ? "" : "; ") + "the display \"" + display + "\" (" + variable +
             ") cannot be used: " + reason;
  }
  if (named.empty()) return "no display available (is DISPLAY set?)";
  return "no display available: " + named;
}

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(SdlOptions options) : options_(std::move(options)), synth_(sampleRate), muted_(options_.muted) {}
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool open(std::string& error);

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override;
  std::vector<InputEvent> takeEvents() override;
  void playTones(const std::vector<Tone>& tones) override;
  double timeOfDay() override { return localSecondsOfDay(); }
  void idleWait(WaitReason reason, std::optional<double> seconds) override;
  FoundTextFile readTextFile(const std::string& name) override { return findTextFile(options_.files, name); }
  // The window is titled after the program it shows, across hand-overs too.
  void trace(std::string_view event, std::string_view detail) override {
    if (event != "start" || !window_) return;
    std::string title(detail);
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    SDL_SetWindowTitle(window_, title.c_str());
  }

 private:
  bool createFrameTexture();
  void openAudio();
  static void fillAudio(void* self, Uint8* stream, int length);
  void handle(const SDL_Event& event);
  [[noreturn]] void quitNow();
  void pumpEvents();
  void present();
  SDL_Texture* scaledPicture(const PictureLayout& layout);
  void toggleFullScreen();
  void setIcon();

  QuitSignals signals_;  // first: blocked before SDL starts its threads
  bool quitting_ = false;
  SdlOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frameTexture_ = nullptr;   // 320 x 200, read with whole pixels
  SDL_Texture* scaledTexture_ = nullptr;  // whole multiples of it, read smoothly
  int scaledWidth_ = 0, scaledHeight_ = 0;
  std::vector<Rgb> pixels_;  // what the window shows, kept for a lost renderer
  bool needsPresent_ = false;
  std::vector<InputEvent> pending_;
  SDL_AudioDeviceID audio_ = 0;
  ToneSynth synth_;  // owned by the audio thread while the device is unlocked
  // Muted, the tunes still play out in silence, so Ctrl+M in the middle of one
  // brings back the rest of it and nothing else changes.
  std::atomic<bool> muted_;
};

SdlPlatform::~SdlPlatform() {
  if (audio_) SDL_CloseAudioDevice(audio_);
  if (scaledTexture_) SDL_DestroyTexture(scaledTexture_);
  if (frameTexture_) SDL_DestroyTexture(frameTexture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPlatform::open(std::string& error) {
  // A lesson is no game: leave the desktop's compositor and screen saver alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
  // SDL reads the window class from the environment only; one set by the user wins.
  setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 0);
  // A 320 x 200 picture needs no graphics card. SDL's own renderer draws it in
  // a few milliseconds, opens one window instead of two, and keeps the process
  // near 20 MB where OpenGL on the CPU maps a compiler into it (docs/benchmarks.md).
  // The environment can still ask for another renderer.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The signals that end the suite are QuitSignals' alone.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !onDisplay()) {
    error = whyNoDisplay();
    return false;
  }

  // Three times the 320 x 240 of a 4:3 picture, or less where the desktop is small.
  int width = 960, height = 720;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
    while (width > 320 && (10 * width > 9 * usable.w || 10 * height > 9 * usable.h)) {
      width -= 320;
      height -= 240;
    }
  window_ = SDL_CreateWindow(
      options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window_) {
    error = std::string("cannot create the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  setIcon();
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_ || !createFrameTexture()) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }

  // Only keys, text and the window itself matter; the rest would only wake the idle wait.
  for (Uint32 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                      SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION, SDL_TEXTEDITING})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();

  showFrame(FrameBuffer{}, DisplayMode::colour, CursorOverlay{});
  openAudio();
  return true;
}

// What a desktop without the suite's desktop entry shows in its task bar.
void SdlPlatform::setIcon() {
  const int size = options_.iconSize;
  if (size <= 0 || options_.iconRgba.size() != static_cast<std::size_t>(size) * size * 4) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options_.iconRgba.data()), size,
                                                         size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool SdlPlatform::createFrameTexture() {
  frameTexture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  if (!frameTexture_) return false;
  SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeNearest);
  if (!pixels_.empty())
    SDL_UpdateTexture(frameTexture_, nullptr, pixels_.data(), screenWidth * static_cast<int>(sizeof(Rgb)));
  return true;
}

// Without a sound device the suite is silent, which is no reason to stop a lesson.
void SdlPlatform::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = audioBufferSamples;
  wanted.callback = fillAudio;
  wanted.userdata = this;
  // No changes allowed: SDL converts to whatever the device wants.
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!audio_) {
    std::fprintf(stderr, "sound is off: %s\n", SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(audio_, 0);
}

// Runs on SDL's audio thread, with the device locked.
void SdlPlatform::fillAudio(void* self, Uint8* stream, int length) {
  auto* platform = static_cast<SdlPlatform*>(self);
  platform->synth_.render(reinterpret_cast<std::int16_t*>(stream), length / static_cast<int>(sizeof(std::int16_t)));
  if (platform->muted_) std::memset(stream, 0, static_cast<std::size_t>(length));
}

void SdlPlatform::playTones(const std::vector<Tone>& tones) {
  if (!audio_) return;
  SDL_LockAudioDevice(audio_);
  synth_.queue(tones);
  SDL_UnlockAudioDevice(audio_);
}

void SdlPlatform::showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  pixels_ = screenPixels(frame, mode, cursor);
  SDL_UpdateTexture(frameTexture_, nullptr, pixels_.data(), screenWidth * static_cast<int>(sizeof(Rgb)));
  present();
}

void SdlPlatform::present() {
  needsPresent_ = false;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return;
  const PictureLayout layout = layoutPicture(width, height);
  SDL_Texture* picture = scaledPicture(layout);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{layout.x, layout.y, layout.width, layout.height};
  SDL_RenderCopy(renderer_, picture, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

// The frame copied at whole multiples, so that the smooth scale after it only
// softens the edges of big pixels and never smears small ones.
SDL_Texture* SdlPlatform::scaledPicture(const PictureLayout& layout) {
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

void SdlPlatform::toggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  needsPresent_ = true;
}

void SdlPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quitNow();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitNow();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: needsPresent_ = true; break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET: needsPresent_ = true; break;
    case SDL_RENDER_DEVICE_RESET:
      // Every texture is gone; the frame is drawn again from the kept pixels.
      if (scaledTexture_) SDL_DestroyTexture(scaledTexture_);
      scaledTexture_ = nullptr;
      if (frameTexture_) SDL_DestroyTexture(frameTexture_);
      createFrameTexture();
      needsPresent_ = true;
      break;
    case SDL_KEYDOWN: {
      KeyAction action = keyActionFor(event.key.keysym.sym, event.key.keysym.mod);
      // Ctrl+Q ends the suite the one way the close button does.
      if (action.command == WindowCommand::quit) quitNow();
      if (action.command != WindowCommand::none) {
        if (event.key.repeat) break;
        if (action.command == WindowCommand::toggleFullScreen) toggleFullScreen();
        if (action.command == WindowCommand::toggleSound) muted_ = !muted_;
      } else if (action.key) {
        pending_.push_back({InputEvent::Kind::key, action.key});
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (const Key key : keysFromText(event.text.text)) pending_.push_back({InputEvent::Kind::key, key});
      break;
    default: break;
  }
}

// The one way out for the close button, the signals and the quit key: the
// sound stops now, and every later poll or wait of any program ends the suite
// too, so a quit heard during a hand-over or on the failure screen holds.
void SdlPlatform::quitNow() {
  if (!quitting_ && audio_) {
    SDL_LockAudioDevice(audio_);
    synth_.clear();
    SDL_UnlockAudioDevice(audio_);
    SDL_PauseAudioDevice(audio_, 1);
  }
  quitting_ = true;
  pending_.clear();
  throw SuiteStop{"the suite was asked to end"};
}

void SdlPlatform::pumpEvents() {
  if (quitting_ || signals_.requested()) quitNow();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (needsPresent_ && frameTexture_) present();
}

std::vector<InputEvent> SdlPlatform::takeEvents() {
  pumpEvents();
  return std::exchange(pending_, {});
}

// Sleeps in SDL's event wait, never in a polling loop. Only input that
// arrives now ends the wait early: keys typed ahead of a pause stay queued
// for the next key read, and events the suite does not care about (a window
// moved, the focus changed) are handled while the wait goes on.
void SdlPlatform::idleWait(WaitReason, std::optional<double> seconds) {
  const std::size_t typedAhead = pending_.size();
  pumpEvents();
  const Uint64 deadline =
      seconds ? SDL_GetTicks64() + static_cast<Uint64>(std::max(1.0, std::ceil(*seconds * 1000))) : 0;
  while (pending_.size() == typedAhead) {
    int timeout = -1;  // until input arrives
    if (seconds) {
      const Uint64 now = SDL_GetTicks64();
      if (now >= deadline) break;
      timeout = static_cast<int>(deadline - now);
    }
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeout)) {
      if (!seconds) SDL_Delay(1);  // the wait failed: back to the caller, but never in a spin
      break;
    }
    handle(event);
    pumpEvents();
  }
}

}  // namespace

std::unique_ptr<Platform> openSdlPlatform(const SdlOptions& options, std::string& error) {
  auto platform = std::make_unique<SdlPlatform>(options);
  if (!platform->open(error)) return nullptr;
  return platform;
}

}  // namespace suite
