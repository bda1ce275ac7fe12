// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under a private X server: keys typed with xdotool arrive as
// the suite's key values, the picture reads back from the window scaled and
// letter-boxed, and the close button ends the suite.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "platform/picture_layout.h"
#include "platform/sdl/key_pad.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/child_process.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

namespace suite {
namespace {

using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

// Real time cannot be avoided with a real window; the bound is loose enough
// that only a window that never answers fails, however busy the machine.
constexpr auto patience = std::chrono::seconds(20);

struct Colour {
  int r, g, b;
};
constexpr Colour black{0, 0, 0}, cyan{0x55, 0xFF, 0xFF}, magenta{0xFF, 0x55, 0xFF}, white{0xFF, 0xFF, 0xFF};

Colour colourAt(const testing::WindowPixels& shot, int x, int y) {
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) return {-1, -1, -1};
  const auto* p =
      reinterpret_cast<const unsigned char*>(shot.rgb.data()) + 3 * (static_cast<std::size_t>(y) * shot.width + x);
  return {p[0], p[1], p[2]};
}

// The smooth scale may round a channel by a step or two, even between equal colours.
::testing::AssertionResult looksLike(const Colour& got, const Colour& want) {
  if (std::abs(got.r - want.r) <= 3 && std::abs(got.g - want.g) <= 3 && std::abs(got.b - want.b) <= 3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " for " << want.r << ","
                                       << want.g << "," << want.b;
}

struct Probe {
  int x, y;
  Colour colour;
  const char* what;
};

void paint(FrameBuffer& frame, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) frame[y * screenWidth + x] = colour;
}

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!testing::onPath(tool)) GTEST_SKIP() << tool << " is not installed, so the real window is not tested";
    std::string why;
    xvfb_ = testing::XvfbDisplay::start(why);
    ASSERT_TRUE(xvfb_) << why;
    setenv("DISPLAY", xvfb_->name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // tones are played, into no loudspeaker
    const std::string title = "SUITE TEST " + std::to_string(getpid());
    SdlOptions options = windowTitled(title);
    adjust(options);
    auto opened = openSdlPlatform(options);
    ASSERT_TRUE(opened) << opened.problem();
    platform_ = *std::move(opened);
    // The window appears with its first frame, as every program draws before it waits.
    platform_->showFrame(FrameBuffer{}, DisplayMode::colour, CursorOverlay{});
    std::string id;
    ASSERT_TRUE(testing::runCommand("timeout 20 xdotool search --sync --name '^" + title + "$'", &id));
    window_ = id.substr(0, id.find('\n'));
  }

  void TearDown() override {
    platform_.reset();
    xvfb_.reset();
  }

  // What a test's window is opened with besides its title.
  virtual void adjust(SdlOptions& options) const { (void)options; }

  // SDL's own idea of the window: without a window manager the X server
  // shows no difference between full screen and a window.
  static Uint32 sdlWindowFlags() {
    for (Uint32 id = 1; id < 16; ++id)
      if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetWindowFlags(window);
    return 0;
  }

  std::vector<Key> keysTyped(std::size_t count) {
    std::vector<Key> keys;
    for (const auto deadline = Clock::now() + patience; Clock::now() < deadline;) {
      for (const InputEvent& event : platform_->takeEvents())
        if (event.kind == InputEvent::Kind::key) keys.push_back(event.key);
      if (keys.size() >= count) break;
      platform_->idleWait(WaitReason::key, 0.1);  // bounded, so a lost key fails rather than hangs
    }
    return keys;
  }

  // The window as the X server holds it, once it has the size and every probe
  // shows its colour (after a resize the server keeps the old picture a moment).
  testing::WindowPixels windowPicture(int width, int height, const std::vector<Probe>& probes) {
    testing::WindowPixels shot;
    auto settled = [&] {
      if (shot.width != width || shot.height != height) return false;
      for (const Probe& p : probes)
        if (!looksLike(colourAt(shot, p.x, p.y), p.colour)) return false;
      return true;
    };
    for (const auto deadline = Clock::now() + patience; Clock::now() < deadline;) {
      if (testing::readWindow(xvfb_->name(), std::stoul(window_), shot) && settled()) break;
      platform_->takeEvents();
      platform_->idleWait(WaitReason::clock, 0.05);
    }
    return shot;
  }

  std::unique_ptr<testing::XvfbDisplay> xvfb_;
  std::unique_ptr<Platform> platform_;
  std::string window_;
};

TEST_F(SdlWindowTest, TypedKeysArriveAsTheSuiteKeyValues) {
  ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_));
  // F11 and Alt+Enter switch full screen on and off again; the program never sees them.
  ASSERT_TRUE(testing::runCommand(
      "xdotool key --delay 10 a shift+a space Left KP_Left KP_Home Up Return KP_Enter F11 alt+Return "
      "Escape BackSpace Tab Delete F1 F10 x"));
  const std::vector<Key> expected{Key{'a'},    Key{'A'},          keys::space,        keys::left,
                                  keys::left,  keys::home,        keys::up,           keys::enter,
                                  keys::enter, keys::esc,         keys::backspace,    keys::tab,
                                  keys::del,   keys::function(1), keys::function(10), Key{'x'}};
  EXPECT_EQ(keysTyped(expected.size()), expected);
}

// Ctrl+M reaches no program; Ctrl+Q ends the suite as the close button does.
TEST_F(SdlWindowTest, CtrlQEndsTheSuiteAndCtrlMIsNoKey) {
  ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_ + " key --delay 10 ctrl+m x"));
  EXPECT_EQ(keysTyped(1), (std::vector<Key>{Key{'x'}}));
  ASSERT_TRUE(testing::runCommand("xdotool key ctrl+q"));
  Console console(*platform_);
  const auto deadline = Clock::now() + patience;
  EXPECT_THROW(while (Clock::now() < deadline) console.readKey(), SuiteStop);
}

// Every program's window has the class the desktop entry names, so that a
// desktop shows the suite's icon for it and groups it under the entry.
TEST_F(SdlWindowTest, HasTheClassTheDesktopEntryNames) {
  if (!testing::onPath("xprop")) GTEST_SKIP() << "xprop is not installed";
  std::string said;
  ASSERT_TRUE(testing::runCommand("xprop -display " + xvfb_->name() + " -id " + window_ + " WM_CLASS", &said));
  EXPECT_NE(said.find("\"" SUITE_WINDOW_CLASS "\", \"" SUITE_WINDOW_CLASS "\""), std::string::npos) << said;
}

// The picture's four edges in their colours and the bars around it, where
// the picture lies in a window of that size: the whole picture is on show.
void paintEdges(FrameBuffer& frame) {
  paint(frame, 0, 0, 319, 0, 1);
  paint(frame, 0, 199, 319, 199, 1);
  paint(frame, 0, 1, 0, 198, 3);
  paint(frame, 319, 1, 319, 198, 2);
}

std::vector<Probe> edgeProbes(int width, int height) {
  const PictureLayout at = layoutPicture(width, height);
  const int middleX = at.x + at.width / 2, middleY = at.y + at.height / 2;
  std::vector<Probe> probes{{middleX, at.y + 1, cyan, "top row"},
                            {middleX, at.y + at.height - 2, cyan, "bottom row"},
                            {at.x + 1, middleY, white, "left column"},
                            {at.x + at.width - 2, middleY, magenta, "right column"}};
  if (at.x > 1) probes.push_back({at.x - 2, middleY, black, "left bar"});
  if (at.y > 1) probes.push_back({middleX, at.y - 2, black, "top bar"});
  return probes;
}

// Full screen where no window manager makes it, as in a bare kiosk session
// (the private X server has none): the window itself covers the display, the
// picture is laid out for it whole, and F11 gives the window back as it was.
class FullScreenWindowTest : public SdlWindowTest {
 protected:
  void adjust(SdlOptions& options) const override { options.fullScreen = true; }

  // The display's size, as the X server has it.
  std::pair<int, int> displaySize() {
    std::string said;
    testing::runCommand("xdotool getdisplaygeometry", &said);
    int width = 0, height = 0;
    std::sscanf(said.c_str(), "%d %d", &width, &height);
    return {width, height};
  }

  void expectWholePicture(int width, int height) {
    const std::vector<Probe> probes = edgeProbes(width, height);
    const testing::WindowPixels shot = windowPicture(width, height, probes);
    ASSERT_EQ(shot.width, width);
    ASSERT_EQ(shot.height, height);
    for (const Probe& p : probes) EXPECT_TRUE(looksLike(colourAt(shot, p.x, p.y), p.colour)) << p.what;
  }

  void pressAndWait(const std::string& keys, int delay = 10) {
    ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_ + " key --delay " + std::to_string(delay) +
                                    " " + keys + " x"));
    ASSERT_EQ(keysTyped(1), std::vector<Key>{Key{'x'}});
  }
};

TEST_F(FullScreenWindowTest, CoversTheDisplayWithTheWholePictureAndF11GivesTheWindowBack) {
  FrameBuffer frame{};
  paintEdges(frame);
  platform_->showFrame(frame, DisplayMode::colour, CursorOverlay{});
  const auto [displayWidth, displayHeight] = displaySize();
  ASSERT_GT(displayWidth, 960);
  SCOPED_TRACE("started in full screen");
  expectWholePicture(displayWidth, displayHeight);

  pressAndWait("F11");
  SCOPED_TRACE("back in a window");
  expectWholePicture(960, 720);
  pressAndWait("alt+Return");
  SCOPED_TRACE("full screen again");
  expectWholePicture(displayWidth, displayHeight);
  pressAndWait("F11");
  SCOPED_TRACE("and back again");
  expectWholePicture(960, 720);
}

// Voluntary context switches of the calling thread: each time it slept and woke.
long wakeUpsSoFar() {
  std::ifstream status("/proc/thread-self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
  return -1;
}

// Each toggle is done at once, so a child hammering Alt+Enter leaves nothing
// queued behind: the next key is there, the window in the state the count of
// presses says, and the program waiting for a key sleeps, not woken again and
// again by what the toggles left behind.
TEST_F(FullScreenWindowTest, AHundredFastTogglesLeaveNoBacklog) {
  FrameBuffer frame{};
  paintEdges(frame);
  platform_->showFrame(frame, DisplayMode::colour, CursorOverlay{});
  std::string presses;
  for (int i = 0; i < 100; ++i) presses += " alt+Return";
  // As fast as keys come apart: X gives a press within the same millisecond as
  // the release before it to SDL as the key held down, which toggles nothing.
  pressAndWait(presses + " F11", 2);
  expectWholePicture(960, 720);
  if (wakeUpsSoFar() < 0) GTEST_SKIP() << "no count of wake-ups here";
  platform_->idleWait(WaitReason::key, 0.5);  // what is on its way settles
  const long before = wakeUpsSoFar();
  platform_->idleWait(WaitReason::key, 2.0);
  EXPECT_LT(wakeUpsSoFar() - before, 40) << "woken again and again while waiting for a key";
}

// A two by two icon: magenta, white on top, transparent, cyan below.
constexpr std::uint8_t smallIcon[] = {255, 85, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 85, 255, 255, 255};

class WindowWithIconTest : public SdlWindowTest {
  void adjust(SdlOptions& options) const override {
    options.iconRgba = smallIcon;
    options.iconSize = 2;
  }
};

// What a task bar shows when no desktop entry names the window: its size,
// then each pixel as ARGB.
TEST_F(WindowWithIconTest, ShowsItsIcon) {
  std::string said;
  ASSERT_TRUE(
      testing::runCommand("xprop -display " + xvfb_->name() + " -id " + window_ + " -notype 32c _NET_WM_ICON", &said));
  EXPECT_NE(said.find("_NET_WM_ICON = 2, 2, 4294923775, 4294967295, 0, 4283826175"), std::string::npos) << said;
}

TEST_F(SdlWindowTest, ThePictureFillsACentredFourByThreeAreaWithSharpPixels) {
  FrameBuffer frame{};
  paint(frame, 100, 50, 139, 89, 3);
  paint(frame, 200, 120, 239, 159, 1);
  paint(frame, 0, 0, 0, 199, 3);
  paint(frame, 319, 0, 319, 199, 2);
  platform_->showFrame(frame, DisplayMode::colour, {true, 25, 40, 7, 7});

  struct WindowSize {
    int width, height, left;
    double scaleX, scaleY;  // window pixels a screen pixel
  };
  for (const WindowSize& size : {WindowSize{960, 720, 0, 3.0, 3.6}, WindowSize{1000, 700, 33, 933 / 320.0, 3.5}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    auto windowX = [&](double x) { return size.left + static_cast<int>((x + 0.5) * size.scaleX); };
    auto windowY = [&](double y) { return static_cast<int>((y + 0.5) * size.scaleY); };
    ASSERT_TRUE(testing::runCommand("xdotool windowsize " + window_ + " " + std::to_string(size.width) + " " +
                                    std::to_string(size.height)));
    // The picture's outer columns sit right at the edges of the 4:3 area; black bars beyond them.
    const int right = size.left + static_cast<int>(320 * size.scaleX + 0.5);
    std::vector<Probe> probes{
        {windowX(120), windowY(70), white, "white square"},      {windowX(220), windowY(140), cyan, "cyan square"},
        {windowX(60), windowY(150), black, "background"},        {windowX(315), windowY(199), white, "cursor"},
        {windowX(315), windowY(198), black, "above the cursor"}, {size.left + 1, windowY(100), white, "left column"},
        {right - 2, windowY(100), magenta, "right column"}};
    if (size.left > 0) {
      probes.push_back({size.left - 2, windowY(100), black, "left bar"});
      probes.push_back({right + 1, windowY(100), black, "right bar"});
    }
    const testing::WindowPixels shot = windowPicture(size.width, size.height, probes);
    ASSERT_EQ(shot.width, size.width);
    ASSERT_EQ(shot.height, size.height);
    for (const Probe& p : probes) EXPECT_TRUE(looksLike(colourAt(shot, p.x, p.y), p.colour)) << p.what;
    // Sharp: the edge between two screen pixels is at most one window pixel of blend wide.
    const int edge = windowX(99.5);
    int blended = 0;
    for (int x = edge - 4; x <= edge + 4; ++x) {
      const Colour c = colourAt(shot, x, windowY(70));
      if (!looksLike(c, white) && !looksLike(c, black)) ++blended;
    }
    EXPECT_LE(blended, 1);
  }
}

// The first click is a tap on the picture and brings up the key pad beside it;
// clicks on the pad's buttons give the very keys typing them gives, and the
// first real key hands the whole window back to the picture.
TEST_F(SdlWindowTest, AClickBringsUpTheKeyPadThatGivesTheTypedKeys) {
  FrameBuffer frame{};
  paint(frame, 0, 0, 319, 199, 1);
  platform_->showFrame(frame, DisplayMode::colour, CursorOverlay{});
  ASSERT_TRUE(testing::runCommand("xdotool windowsize " + window_ + " 960 720"));
  const Probe wholePicture{320, 60, cyan, "the picture's top, without the pad"};
  windowPicture(960, 720, {wholePicture, {900, 360, cyan, "the picture's right"}});

  std::vector<InputEvent> events;
  auto pump = [&] {
    for (const InputEvent& event : platform_->takeEvents()) events.push_back(event);
    platform_->idleWait(WaitReason::clock, 0.02);
  };
  // A click before SDL has seen the pointer arrive goes missing, as a hand
  // never clicks before it has moved there.
  auto click = [&](int x, int y) {
    ASSERT_TRUE(testing::runCommand("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
                                    std::to_string(y)));
    int seenX = -1, seenY = -1;
    for (const auto deadline = Clock::now() + patience; Clock::now() < deadline && (seenX != x || seenY != y);) {
      pump();
      SDL_GetMouseState(&seenX, &seenY);
    }
    ASSERT_TRUE(testing::runCommand("xdotool click 1"));
  };
  auto eventsArrived = [&](std::size_t count) {
    for (const auto deadline = Clock::now() + patience; events.size() < count && Clock::now() < deadline;) pump();
    return std::exchange(events, {});
  };

  click(320, 360);
  const std::vector<InputEvent> first = eventsArrived(1);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].kind, InputEvent::Kind::tap);
  EXPECT_EQ(first[0].tapRow, 13);

  // The pad takes the right third: the picture, 640 x 480, moves over and down.
  const Rect area = padArea(960, 720);
  KeyPad pad;
  const std::vector<KeyPad::Button> digits = pad.buttons(area.width, area.height);
  const Rect seven =
      std::find_if(digits.begin(), digits.end(), [](const KeyPad::Button& b) { return b.label == "7"; })->rect;
  const std::vector<Probe> padShown{{320, 60, black, "the bar above the moved picture"},
                                    {320, 360, cyan, "the moved picture"},
                                    {area.x + seven.x, area.y + seven.y, white, "the edge of the 7"},
                                    {area.x + seven.x + seven.width / 2, area.y + seven.y + 4, black, "the 7's cap"}};
  testing::WindowPixels shot = windowPicture(960, 720, padShown);
  for (const Probe& p : padShown) EXPECT_TRUE(looksLike(colourAt(shot, p.x, p.y), p.colour)) << p.what;

  for (const char* label :
       {"7", "0", "Y", "N", "Enter", "\x18", "\x19", "\x1B", "\x11\xC4", "Esc", "Space", "ABC", "q"})
    for (const KeyPad::Button& b : pad.buttons(area.width, area.height))
      if (b.label == label) {
        click(area.x + b.rect.x + b.rect.width / 2, area.y + b.rect.y + b.rect.height / 2);
        pad.press(b.rect.x + b.rect.width / 2, b.rect.y + b.rect.height / 2, area.width, area.height);
        break;
      }
  std::vector<Key> clicked;
  for (const InputEvent& event : eventsArrived(12)) clicked.push_back(event.key);

  ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_ +
                                  " key --delay 10 7 0 y n Return Up Down Left BackSpace Escape space q"));
  EXPECT_EQ(keysTyped(12), clicked);

  shot = windowPicture(960, 720, {wholePicture});
  EXPECT_TRUE(looksLike(colourAt(shot, wholePicture.x, wholePicture.y), cyan)) << wholePicture.what;
  EXPECT_TRUE(looksLike(colourAt(shot, area.x + seven.x, area.y + seven.y), cyan)) << "the pad is gone";
}

// Keys typed during a pause wait, in order, for the next key read, and the
// pause's clock waits keep sleeping to their time: a wait that returned at
// once while keys were queued would be called thousands of times a second.
TEST_F(SdlWindowTest, KeysTypedAheadOfAPauseWaitInOrderWhileItSleeps) {
  ASSERT_TRUE(testing::runCommand("xdotool windowfocus --sync " + window_));
  testing::Child typist;
  ASSERT_TRUE(typist.start({"xdotool", "key", "--delay", "50", "1", "2", "3", "4", "5"}, {}, {}));
  constexpr double tickSeconds = 0.05;
  const auto start = Clock::now();
  int waits = 0;
  for (const auto end = start + std::chrono::milliseconds(1500); Clock::now() < end; ++waits)
    platform_->idleWait(WaitReason::clock, tickSeconds);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  ASSERT_TRUE(typist.waitFor(patience));
  // One wait a tick, and at most one more for each key arriving during a wait.
  EXPECT_LE(waits, took / tickSeconds + 5 + 2);
  EXPECT_EQ(keysTyped(5), (std::vector<Key>{Key{'1'}, Key{'2'}, Key{'3'}, Key{'4'}, Key{'5'}}));
}

TEST_F(SdlWindowTest, TheCloseButtonEndsTheSuiteAtOnce) {
  platform_->playTones({{440, 5, 0}});  // a tune still sounding holds nothing up
  ASSERT_TRUE(testing::askWindowToClose(xvfb_->name(), std::stoul(window_)));
  Console console(*platform_);
  const auto deadline = Clock::now() + patience;
  EXPECT_THROW(while (Clock::now() < deadline) console.readKey(), SuiteStop);
}

// A signal ends a pause, which reads only the clock, and the quit holds for
// whatever program a hand-over would start next.
TEST_F(SdlWindowTest, ASignalEndsAPauseAndEveryProgramAfterIt) {
  Console console(*platform_);
  ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
  const auto deadline = Clock::now() + patience;
  EXPECT_THROW(while (Clock::now() < deadline) console.secondsSinceMidnight(), SuiteStop);
  Console next(*platform_);
  EXPECT_THROW(next.readKey(), SuiteStop);
}

}  // namespace
}  // namespace suite
