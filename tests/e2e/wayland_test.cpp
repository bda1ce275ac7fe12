// SPDX-License-Identifier: GPL-3.0-or-later
// The suite on Wayland: a real weston, nested in a private X server so that
// its whole output can be read back, runs QUORIX through SDL's Wayland driver.
// The window must show the menu and keep its title bar (with the close
// button) while the program only waits for a key. Skipped, with the reason,
// where weston cannot run here.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include "tests/e2e/suite_window.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  int width() const { return right - left + 1; }
};

std::array<unsigned char, 3> pixelAt(const WindowPixels& shot, int x, int y) {
  const auto* p = reinterpret_cast<const unsigned char*>(shot.rgb.data()) + 3 * (std::size_t(y) * shot.width + x);
  return {p[0], p[1], p[2]};
}

// The suite's window on the compositor's output: where long runs of pure
// black lie (its picture's background; the desktop has specks of black at most).
Box blackArea(const WindowPixels& shot) {
  constexpr std::array<unsigned char, 3> black{0, 0, 0};
  Box box{shot.width, shot.height, -1, -1};
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width;) {
      int end = x;
      while (end < shot.width && pixelAt(shot, end, y) == black) ++end;
      if (end - x >= 200) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, end - 1);
        box.bottom = std::max(box.bottom, y);
      }
      x = end + 1;
    }
  return box;
}

// Whether most of a row across the window is one colour (a line of the
// picture, a title bar), where the wallpaper is a pattern.
bool flatRow(const WindowPixels& shot, const Box& window, int y) {
  std::map<std::array<unsigned char, 3>, int> colours;
  int most = 0;
  for (int x = window.left; x <= window.right; ++x) most = std::max(most, ++colours[pixelAt(shot, x, y)]);
  return most * 10 >= window.width() * 6;
}

// A title bar: above the black of the picture, past the picture's top lines
// (a few rows), a band of some twenty flat rows more before the wallpaper.
bool titleBarAbove(const WindowPixels& shot, const Box& window) {
  if (window.right < window.left) return false;
  int flat = 0;
  for (int y = window.top - 1; y >= 0 && flatRow(shot, window, y); --y) ++flat;
  return flat >= 24;
}

class Weston {
 public:
  // Nothing, with `why` set, where weston cannot run here.
  static std::unique_ptr<Weston> start(std::string& why) {
    if (!onPath("weston")) {
      why = "weston is not installed";
      return nullptr;
    }
    auto weston = std::unique_ptr<Weston>(new Weston);
    weston->xvfb_ = XvfbDisplay::start(why);
    if (!weston->xvfb_) return nullptr;
    weston->runtime_ = fs::temp_directory_path() / ("suite-wayland-" + std::to_string(::getpid()));
    fs::remove_all(weston->runtime_);
    fs::create_directories(weston->runtime_);
    fs::permissions(weston->runtime_, fs::perms::owner_all);  // as the XDG rules ask of it
    ::setenv("DISPLAY", weston->xvfb_->name().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", weston->runtime_.c_str(), 1);
    const fs::path log = weston->runtime_ / "weston.log";
    if (!weston->process_.start({"weston", "--backend=x11-backend.so", "--socket=wayland-suite", "--width=1024",
                                 "--height=768", "--idle-time=0"},
                                {}, log.string())) {
      why = "cannot start weston";
      return nullptr;
    }
    for (const auto until = Clock::now() + 30s; !weston->output();) {
      if (weston->process_.waitFor(0ms) || Clock::now() > until) {
        why = "weston did not come up here: " + fileText(log);
        return nullptr;
      }
      std::this_thread::sleep_for(50ms);
    }
    return weston;
  }

  ~Weston() {
    process_.stop();
    xvfb_.reset();
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // The compositor's output, an X window of the private server.
  bool shot(WindowPixels& pixels) {
    const unsigned long window = output();
    return window && readWindow(xvfb_->name(), window, pixels) && pixels.width > 0;
  }

 private:
  Weston() = default;

  unsigned long output() {
    struct stat status {};
    if (::stat((runtime_ / "wayland-suite").c_str(), &status) != 0) return 0;
    std::string id;
    runCommand("DISPLAY=" + xvfb_->name() + " xdotool search --class weston 2>/dev/null", &id);
    return id.empty() ? 0 : std::stoul(id);
  }

  std::unique_ptr<XvfbDisplay> xvfb_;
  fs::path runtime_;
  Child process_;
};

TEST(Wayland, TheMenuShowsWithItsTitleBarWhileItWaits) {
  std::string why;
  const auto weston = Weston::start(why);
  if (!weston) GTEST_SKIP() << "the Wayland window is not tested: " << why;
  // A Wayland session proper: no X display to fall back on (nor one for
  // Mesa to look at), only the compositor.
  ::unsetenv("DISPLAY");
  ::setenv("WAYLAND_DISPLAY", "wayland-suite", 1);
  ::setenv("SDL_VIDEODRIVER", "wayland", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path errors = fs::temp_directory_path() / ("suite-wayland-" + std::to_string(::getpid()) + ".err");
  Child program;
  ASSERT_TRUE(program.start({std::string(SUITE_PROGRAM_DIR) + "/quorix"}, SUITE_DATA_DIR, errors.string()));

  // The menu on the compositor's output (its window is black around the
  // letters); a busy machine may take a while to draw it, or to draw it again.
  WindowPixels shot;
  Box window;
  const auto menuShows = [&] {
    for (const auto until = Clock::now() + 30s; Clock::now() < until; std::this_thread::sleep_for(50ms)) {
      if (program.waitFor(0ms)) return false;
      if (weston->shot(shot) && (window = blackArea(shot)).width() > 300) return true;
    }
    return false;
  };
  ASSERT_TRUE(menuShows()) << "no window of quorix on the compositor: " << fileText(errors);
  // The program then only waits for a key: its title bar is there all the while.
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(menuShows()) << "the window of quorix went away: " << fileText(errors);
  EXPECT_TRUE(titleBarAbove(shot, window)) << "no title bar above the window at " << window.left << "," << window.top;
  EXPECT_FALSE(program.waitFor(0ms)) << fileText(errors);
  std::error_code ignored;
  fs::remove(errors, ignored);
}

}  // namespace
}  // namespace suite::testing
