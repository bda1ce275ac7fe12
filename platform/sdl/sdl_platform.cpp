// SPDX-License-Identifier: GPL-3.0-or-later
// The real window, its sound and its keys, on SDL.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "base/catalogue.h"
#include "platform/local_clock.h"
#include "platform/pad_layout.h"
#include "platform/picture_layout.h"
#include "platform/program_title.h"
#include "platform/screen_pixels.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/display_start.h"
#include "platform/sdl/first_window_size.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/quit_signals.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_picture.h"
#include "platform/sdl/x_errors.h"
#include "platform/text_file.h"
#include "record/adult_message.h"
#include "record/record_keeper.h"
#include "sync/sync_worker.h"

namespace suite {

namespace {

// After the first frame, twice: soon, and once more for a busy desktop.
constexpr Uint64 presentAgainAfterMs[] = {100, 1000};

class SdlPlatform : public Platform {
 public:
  SdlPlatform(SdlOptions options, SoundSent soundSent)
      : sync_(options.syncsWithHub && options.recordFile ? std::make_unique<SyncWorker>(*options.recordFile) : nullptr),
        keeper_(options.keepsRecord ? std::make_unique<RecordKeeper>(options.recordFile, sentToHub()) : nullptr),
        options_(std::move(options)),
        soundSent_(std::move(soundSent)),
        programTitle_(options_.title),
        muted_(options_.muted) {}
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  Outcome<> open();

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override;
  std::vector<InputEvent> takeEvents() override;
  void playTones(const std::vector<Tone>& tones) override;
  double timeOfDay() override { return localSecondsOfDay(); }
  void idleWait(WaitReason reason, std::optional<double> seconds) override;
  FoundTextFile readTextFile(const std::string& name) override { return findTextFile(options_.files, name); }
  void expectInput(InputHint hint) override {
    const std::optional<PadPage> page = padPageFor(hint);
    if (!page) return;
    pad_.turnTo(*page);
    if (padShown_) picture_->showPad(&pad_, padAnchor_);
  }
  void keepResult(const GameResult& result) override {
    if (keeper_) keeper_->keep(result, std::time(nullptr));
  }
  // The window is titled after the program it shows, across hand-overs too.
  void programStarted(std::string_view name) override {
    if (!window_) return;
    programTitle_ = programTitle(name);
    showTitle();
  }

 private:
  // What the window needs besides a new frame.
  enum class Redraw { nothing, again, everything };

  void showWindow(const FrameBuffer& indices, DisplayMode mode);
  void startAudio();
  void handle(const SDL_Event& event);
  [[noreturn]] void quitNow();
  void pumpEvents();
  bool presentAgainSoon(int& timeout);
  void toggleFullScreen();
  void toggleSound();
  void showTitle();
  void remember(std::optional<bool> RememberedChoices::*choice, bool value);
  void setIcon();
  // A real key: whoever typed it has a keyboard, and the picture has the window again.
  void hidePad() {
    if (padShown_) picture_->showPad(nullptr);
    padShown_ = false;
    padAnchor_.reset();
  }

  // After each game the record has, the class hub is sent what waits.
  std::function<void()> sentToHub() {
    if (!sync_) return {};
    return [sync = sync_.get()] { sync->gameKept(); };
  }

  QuitSignals signals_;  // first: blocked before SDL starts its threads, and before the keeper's and the sync's
  // Gone after the keeper, which tells it of each game it keeps; it stops at once however slow the hub.
  std::unique_ptr<SyncWorker> sync_;
  // Gone after the window: the last game handed over is kept while the window closes.
  std::unique_ptr<RecordKeeper> keeper_;
  bool quitting_ = false;
  SdlOptions options_;
  SoundSent soundSent_;  // for the audio, which calls it on SDL's audio thread
  SDL_Window* window_ = nullptr;
  std::optional<FullScreen> fullScreen_;
  std::string programTitle_;
  bool choiceNotKeptSaid_ = false;
  std::unique_ptr<WindowPicture> picture_;
  bool shown_ = false;
  Uint64 presentAgainAt_ = 0;  // 0: not again
  std::size_t presentedAgain_ = 0;
  Redraw redraw_ = Redraw::nothing;
  std::vector<InputEvent> pending_;
  KeyPad pad_;
  bool padShown_ = false;
  std::optional<RowAnchor> padAnchor_;  // the row the first click's pointer was on
  std::unique_ptr<AudioOutput> audio_;
  bool muted_;  // as the title says, and the audio follows it
};

// The window goes first, so that it leaves the screen the moment the suite
// ends; the sound then stops without waiting for SDL's audio thread, which
// only the end of the process may have to stop.
SdlPlatform::~SdlPlatform() {
  stopWatchingForLoss();
  picture_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (!audio_ || audio_->end()) {
    SDL_Quit();
    return;
  }
  // The rest of SDL lives on until the process ends; nothing of this
  // window's events (a quit among them) is left for a window opened after it.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Outcome<> SdlPlatform::open() {
  // A lesson is no game: leave the desktop's compositor and screen saver alone.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
  // SDL reads the window class from the environment only; one set by the user wins.
  setenv("SDL_VIDEO_X11_WMCLASS", windowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass, 0);
  // The suite draws the window's pixels itself unless a real graphics card
  // would (window_picture.h); those pixels go to the display as they are,
  // never through OpenGL on the CPU, which maps a compiler into the process.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The signals that end the suite are QuitSignals' alone.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  startNoSessionBus();
  letLateWakeUpsPass();
  if (Outcome<> video = startVideo(); !video) return video;

  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {};
  const auto [width, height] = firstWindowSize(usable.w, usable.h);
  // Hidden until it has the first real frame to show: no blank window first.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (mayUseAcceleratedRenderer()) flags |= SDL_WINDOW_OPENGL;
  window_ =
      SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return Failure{filled(trUtf8("cannot create the window: {1}"), {SDL_GetError()})};
  // Nothing handed over is lost: the keeper keeps the games it holds before it goes.
  endSuiteWhenLost(window_, [this] { keeper_.reset(); });
  SDL_SetWindowMinimumSize(window_, 320, 240);
  showTitle();
  setIcon();
  fullScreen_.emplace(window_);
  fullScreen_->set(options_.fullScreen);
  Outcome<std::unique_ptr<WindowPicture>> picture = openWindowPicture(window_);
  if (!picture) return Failure{picture.problem()};
  picture_ = *std::move(picture);

  // Only keys, text, clicks and the window itself matter; the rest would only wake the idle wait.
  // A touch comes as the mouse's click too (SDL's default), so clicks are all it takes,
  // for the taps on the picture and the key pad's buttons alike. Nor do sound
  // devices come and go for it: the audio's threads would only wake the wait.
  for (Uint32 type : {SDL_KEYUP, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN, SDL_FINGERUP,
                      SDL_FINGERMOTION, SDL_TEXTEDITING, SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StartTextInput();
  return {};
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

// The window appears with the program's first screen on it; the sound, not
// needed before then, starts after.
void SdlPlatform::showWindow(const FrameBuffer& indices, DisplayMode mode) {
  shown_ = true;
  SDL_ShowWindow(window_);
  picture_->show(indices, mode);
  presentAgainAt_ = SDL_GetTicks64() + presentAgainAfterMs[0];
  startAudio();
}

// The sound starts on a thread of its own, once the window has its first screen.
void SdlPlatform::startAudio() {
  if (!audio_) audio_ = std::make_unique<AudioOutput>(muted_, soundSent_);
}

void SdlPlatform::playTones(const std::vector<Tone>& tones) {
  startAudio();
  audio_->play(tones);
}

void SdlPlatform::showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  if (!shown_) return showWindow(screenIndices(frame, cursor), mode);
  picture_->show(screenIndices(frame, cursor), mode);
}

void SdlPlatform::toggleFullScreen() {
  fullScreen_->set(!fullScreen_->on());
  redraw_ = Redraw::everything;
  remember(&RememberedChoices::fullScreen, fullScreen_->on());
}

void SdlPlatform::toggleSound() {
  muted_ = !muted_;
  startAudio();
  audio_->setMuted(muted_);
  showTitle();
  remember(&RememberedChoices::muted, muted_);
}

// Silence shows nowhere on the child's screen; the adult sees it in the title.
void SdlPlatform::showTitle() {
  // TRANSLATORS: the window's title while the sound is off; {1} is the program's name, as QUORIX.
  const std::string title = muted_ ? filled(trUtf8("{1} (sound off)"), {programTitle_}) : programTitle_;
  SDL_SetWindowTitle(window_, title.c_str());
}

// A choice that cannot be kept costs one line, once, and nothing else.
void SdlPlatform::remember(std::optional<bool> RememberedChoices::*choice, bool value) {
  if (options_.choicesFile.empty()) return;
  options_.remembered.*choice = value;
  const Outcome<> written = writeRememberedChoices(options_.choicesFile, options_.remembered);
  if (written || choiceNotKeptSaid_) return;
  choiceNotKeptSaid_ = true;
  tellAdult(filled(trUtf8("the window and sound are not kept for the next start: {1}"), {written.problem()}));
}

void SdlPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: quitNow();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitNow();
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: redraw_ = std::max(redraw_, Redraw::again); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = Redraw::everything;
          // A new size is a new start for the picture's place.
          if (padAnchor_) {
            padAnchor_.reset();
            picture_->showPad(&pad_);
          }
          break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: redraw_ = Redraw::everything; break;
    case SDL_KEYDOWN: {
      hidePad();
      KeyAction action = keyActionFor(event.key.keysym.sym, event.key.keysym.mod);
      // Ctrl+Q ends the suite the one way the close button does.
      if (action.command == WindowCommand::quit) quitNow();
      if (action.command != WindowCommand::none) {
        if (event.key.repeat) break;
        if (action.command == WindowCommand::toggleFullScreen) toggleFullScreen();
        if (action.command == WindowCommand::toggleSound) toggleSound();
      } else if (action.key) {
        pending_.push_back({InputEvent::Kind::key, action.key});
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (const Key key : keysFromText(event.text.text)) pending_.push_back({InputEvent::Kind::key, key});
      break;
    case SDL_MOUSEBUTTONDOWN: {
      if (event.button.button != SDL_BUTTON_LEFT) break;
      int width = 0, height = 0;
      SDL_GetWindowSize(window_, &width, &height);
      const int x = event.button.x, y = event.button.y;
      const Rect area = padArea(width, height);
      if (padShown_ && area.contains(x, y)) {
        const KeyPad before = pad_;
        if (const Key key = pad_.press(x - area.x, y - area.y, area.width, area.height))
          pending_.push_back({InputEvent::Kind::key, key});
        if (!(pad_ == before)) picture_->showPad(&pad_, padAnchor_);
        break;
      }
      const PictureLayout picture = layoutPicture(width, height, padShown_, padAnchor_);
      if (const int row = textRowAt(picture, x, y))
        pending_.push_back({InputEvent::Kind::tap, {}, row, textColumnAt(picture, x, y)});
      // The first touch or click brings up the pad, for a screen with no
      // keyboard, and the picture keeps the row under the pointer there.
      if (!padShown_) {
        padAnchor_ = rowAnchor(picture, x, y);
        padShown_ = picture_->showPad(&pad_, padAnchor_);
      }
      break;
    }
    default: break;
  }
}

// The one way out for the close button, the signals and the quit key: the
// sound stops now, and every later poll or wait of any program ends the suite
// too, so a quit heard during a hand-over or on the failure screen holds.
void SdlPlatform::quitNow() {
  if (!quitting_ && audio_) audio_->silence();
  quitting_ = true;
  pending_.clear();
  throw SuiteStop{"the suite was asked to end"};
}

void SdlPlatform::pumpEvents() {
  if (quitting_ || signals_.requested()) quitNow();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  if (shown_ && redraw_ == Redraw::again) picture_->showAgain();
  if (shown_ && redraw_ == Redraw::everything) picture_->refresh();
  redraw_ = Redraw::nothing;
}

std::vector<InputEvent> SdlPlatform::takeEvents() {
  pumpEvents();
  return std::exchange(pending_, {});
}

// Some desktops (Wayland's, with the window's frame drawn by the program)
// show a window and its title bar only once they have settled it, after the
// first frame: the frame is put on it once more a moment later, even while
// the program waits for a key. True when `timeout` was cut short for that.
bool SdlPlatform::presentAgainSoon(int& timeout) {
  if (!presentAgainAt_) return false;
  const Uint64 now = SDL_GetTicks64();
  if (now >= presentAgainAt_) {
    picture_->showAgain();
    presentAgainAt_ = ++presentedAgain_ < std::size(presentAgainAfterMs)
                          ? now + presentAgainAfterMs[presentedAgain_] - presentAgainAfterMs[presentedAgain_ - 1]
                          : 0;
    return false;
  }
  const int untilThen = static_cast<int>(presentAgainAt_ - now);
  if (timeout >= 0 && timeout <= untilThen) return false;
  timeout = untilThen;
  return true;
}

// Sleeps in SDL's event wait, never in a polling loop. Only input that
// arrives now ends the wait early: keys typed ahead of a pause stay queued
// for the next key read, and events the suite does not care about (a window
// moved, the focus changed) are handled while the wait goes on.
void SdlPlatform::idleWait(WaitReason, std::optional<double> seconds) {
  // A program that waits before it has drawn anything still gets its window.
  if (!shown_) showWindow(FrameBuffer{}, DisplayMode::colour);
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
    const bool presentFirst = presentAgainSoon(timeout);
    SDL_Event event;
    if (!SDL_WaitEventTimeout(&event, timeout)) {
      if (presentFirst) continue;
      if (!seconds) SDL_Delay(1);  // the wait failed: back to the caller, but never in a spin
      break;
    }
    handle(event);
    pumpEvents();
  }
}

}  // namespace

Outcome<std::unique_ptr<Platform>> openSdlPlatform(const SdlOptions& options, SoundSent soundSent) {
  auto platform = std::make_unique<SdlPlatform>(options, std::move(soundSent));
  if (Outcome<> opened = platform->open(); !opened) return Failure{opened.problem()};
  return std::unique_ptr<Platform>(std::move(platform));
}

}  // namespace suite
