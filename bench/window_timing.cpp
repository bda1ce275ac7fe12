// SPDX-License-Identifier: GPL-3.0-or-later
// How quickly the suite answers in a real window, measured from outside as a
// child would notice it: a private X server, the real quorix started from
// the shipped data folder, keys pressed through XTEST and the window read
// back until it shows what the headless twin shows for the same keys.
//   window_timing [ROUNDS]   (default 5 start-ups and 40 arrow presses each way)
// SDL_AUDIODRIVER, SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION pass through;
// sound defaults to SDL's dummy device, which runs the audio thread as a sound card would.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/x_session.h"
#include "platform/picture_layout.h"
#include "tests/e2e/headless_twin.h"
#include "tests/e2e/screen_cues.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_display.h"

using namespace suite;
using namespace suite::testing;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr auto patience = 30s;

// The first band of eight screen rows in which the two screens differ most.
int changingBand(const ScreenRgb& want, const ScreenRgb& before) {
  int best = 0, most = -1;
  for (int band = 0; band + 8 <= screenHeight; band += 8) {
    int differ = 0;
    for (int i = band * screenWidth; i < (band + 8) * screenWidth; ++i)
      if (before.empty() || want[i].r != before[i].r || want[i].g != before[i].g || want[i].b != before[i].b) ++differ;
    if (differ > most) most = differ, best = band;
  }
  return best;
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Summary {
  double median = 0, p90 = 0, worst = 0;
};

Summary summarise(std::vector<double> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values[std::min(values.size() - 1, values.size() * 9 / 10)], values.back()};
}

void print(const char* what, const std::vector<double>& values) {
  const Summary s = summarise(values);
  std::printf("%-48s %8.1f %8.1f %8.1f  (%zu)\n", what, s.median, s.p90, s.worst, values.size());
}

// "VmHWM" and the like from /proc, in kB.
long statusField(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

class Window {
 public:
  Window(bench::XSession& x, Child& program) : x_(x), program_(program) {}

  // The window is found once it is mapped; false if it never is.
  bool find() {
    for (const auto until = Clock::now() + patience; Clock::now() < until && program_.running();) {
      if ((id_ = x_.windowOf(program_.pid()))) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  ScreenRgb screen(int first = 0, int last = 199) {
    ScreenRgb seen = x_.readScreen(id_, first, last);
    // SDL may put up a window, take it down and put up another while it starts.
    if (seen.empty() && (id_ = x_.windowOf(program_.pid()))) {
      ++windowsReplaced_;
      seen = x_.readScreen(id_, first, last);
    }
    return seen;
  }

  // Milliseconds from `start` until the screen satisfies `done`, or -1.
  double until(Clock::time_point start, const std::function<bool(const ScreenRgb&)>& done) {
    while (Clock::now() < start + patience) {
      const ScreenRgb seen = screen();
      if (!seen.empty() && done(seen)) return millisecondsSince(start);
      std::this_thread::sleep_for(2ms);
    }
    return -1;
  }

  // Milliseconds from `start` until the window shows `want` entire, or -1. A
  // whole read takes several milliseconds, so the wait watches a band of rows
  // that must change and checks the whole screen once the band is right.
  double untilShows(Clock::time_point start, const ScreenRgb& want, const ScreenRgb& before) {
    const int band = changingBand(want, before), rows = 8;
    const ScreenRgb wantBand(want.begin() + band * screenWidth, want.begin() + (band + rows) * screenWidth);
    while (Clock::now() < start + patience) {
      const ScreenRgb seen = screen(band, band + rows - 1);
      if (!seen.empty() && compareScreens(seen, wantBand).count == 0) {
        const double at = millisecondsSince(start);
        if (compareScreens(screen(), want).count == 0) return at;
      }
      std::this_thread::sleep_for(500us);
    }
    return -1;
  }

  // Which menu line the hand is beside, 1 or 2, from a small read of its strip only.
  int handLine() {
    const int top = layout_.y + 30 * layout_.height / screenHeight, bottom = layout_.y + 66 * layout_.height / 200;
    const int left = layout_.x + 4 * layout_.width / screenWidth, right = layout_.x + 20 * layout_.width / 320;
    WindowPixels strip;
    if (!x_.read(id_, left, top, right - left, bottom - top, strip)) return 0;
    int first = 0, second = 0;
    for (int y = 0; y < strip.height; ++y)
      for (int x = 0; x < strip.width; ++x) {
        const auto* p = reinterpret_cast<const unsigned char*>(strip.rgb.data()) + 3 * (y * strip.width + x);
        if (!(p[0] < 0x80 && p[1] > 0xC0 && p[2] > 0xC0)) continue;  // the hand's cyan
        const double screenY = (top + y - layout_.y) * double(screenHeight) / layout_.height;
        (screenY < 49 ? first : second)++;
      }
    if (first > 0 && second == 0) return 1;
    if (second > 0 && first == 0) return 2;
    return 0;
  }

  // How often the window first seen went away for another.
  int windowsReplaced() const { return windowsReplaced_; }

  void tap(const std::string& key) { x_.tap(key); }
  // Also where the picture lies in the window, for the small reads of the hand.
  void focus() {
    x_.focus(id_);
    int width = 0, height = 0;
    if (x_.size(id_, width, height)) layout_ = layoutPicture(width, height);
  }

 private:
  bench::XSession& x_;
  Child& program_;
  unsigned long id_ = 0;
  int windowsReplaced_ = 0;
  PictureLayout layout_;
};

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

int fail(const std::string& why) {
  std::fprintf(stderr, "window_timing: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string why;
  auto xvfb = XvfbDisplay::start(why);
  if (!xvfb) return fail(why);
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
  auto x = bench::XSession::open(xvfb->name(), why);
  if (!x) return fail(why);

  const std::string quorix = std::string(SUITE_PROGRAM_DIR) + "/quorix";
  const ScreenRgb menu = headlessScreen("quorix", "").pixels;
  const ScreenRgb blank(screenWidth * screenHeight, Rgb{0, 0, 0});
  std::vector<double> mapped, startUp;
  int replaced = 0;
  Child program;
  for (int round = 0; round < rounds; ++round) {
    program.stop();
    const auto start = Clock::now();
    if (!program.start({quorix}, SUITE_DATA_DIR, "")) return fail("cannot start " + quorix);
    Window window(*x, program);
    if (!window.find()) return fail("quorix showed no window");
    mapped.push_back(millisecondsSince(start));
    startUp.push_back(window.untilShows(start, menu, blank));
    replaced += window.windowsReplaced();
  }
  Window window(*x, program);
  window.find();
  window.focus();
  window.untilShows(Clock::now(), menu, blank);

  // How fine the times are: one read of the whole window and one comparison,
  // and one read of a band of eight rows.
  auto readStart = Clock::now();
  for (int i = 0; i < 20; ++i) compareScreens(window.screen(), menu);
  const double readTime = millisecondsSince(readStart) / 20;
  readStart = Clock::now();
  for (int i = 0; i < 20; ++i) window.screen(96, 103);
  const double bandTime = millisecondsSince(readStart) / 20;

  std::vector<double> keyToFrame;
  for (int press = 0; press < 2 * 40; ++press) {
    const bool down = press % 2 == 0;
    std::this_thread::sleep_for(50ms);  // the note of the last press has ended; the suite is waiting again
    const auto start = Clock::now();
    window.tap(down ? "Down" : "Up");
    // Small reads, close together: the measure is as fine as a fraction of a millisecond.
    while (window.handLine() != (down ? 2 : 1)) {
      if (Clock::now() > start + patience) return fail("the hand did not move");
      std::this_thread::sleep_for(100us);
    }
    keyToFrame.push_back(millisecondsSince(start));
  }

  const char* lessons[] = {"pivolen", "pivosta", "tambel", "tamsik"};
  std::vector<double> handOver, handBack;
  // The hand as first drawn has one pixel more than the copy that moves, so
  // the menu is held to the twin with the same keys behind it.
  std::string menuKeys = "{down}{up}";
  for (int k = 0; k < 4; ++k) {
    const std::string downs = menuKeys + repeated("{down}", k);
    for (int i = 0; i < k; ++i) window.tap("Down");
    const ScreenRgb there = headlessScreen("quorix", downs).pixels;
    if (window.until(Clock::now(), [&](const ScreenRgb& s) { return compareScreens(s, there).count == 0; }) < 0)
      return fail("the hand did not reach the lesson");
    const ScreenRgb title = headlessScreen("quorix", downs + "{enter}").pixels;
    auto start = Clock::now();
    window.tap("Return");
    handOver.push_back(window.untilShows(start, title, there));
    if (handOver.back() < 0) return fail(std::string(lessons[k]) + "'s title screen did not come");

    // Out again the shortest way: ESC at the first name abandons the game.
    auto step = [&](const char* key, const char* next) {
      window.tap(key);
      return window.until(Clock::now(), [&](const ScreenRgb& s) { return showsText(s, next); }) >= 0;
    };
    if (!step("n", "What's your first name? ") || !step("Escape", "Do you want to play again? ") ||
        !step("n", "Does anyone else want to play?"))
      return fail(std::string(lessons[k]) + " did not ask what was expected");
    const ScreenRgb question = window.screen();
    start = Clock::now();
    window.tap("n");
    handBack.push_back(window.untilShows(start, menu, question));
    menuKeys.clear();
    if (handBack.back() < 0) return fail(std::string(lessons[k]) + " did not hand back to the menu");
  }
  const long peak = statusField(program.pid(), "VmHWM"), resident = statusField(program.pid(), "VmRSS");

  for (int i = 0; i < 4; ++i) window.tap("Down");
  const ScreenRgb exitLine = headlessScreen("quorix", repeated("{down}", 4)).pixels;
  window.until(Clock::now(), [&](const ScreenRgb& s) { return compareScreens(s, exitLine).count == 0; });
  const auto start = Clock::now();
  window.tap("Return");
  const auto status = program.waitFor(10s);
  const double exitTime = millisecondsSince(start);

  std::string settings;
  for (const char* name : {"SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
    if (const char* value = std::getenv(name)) settings += std::string(" ") + name + "=" + value;
  std::printf("window_timing on %s,%s; milliseconds:\n", xvfb->name().c_str(), settings.c_str());
  std::printf("%-48s %8s %8s %8s  (n)\n", "", "median", "p90", "worst");
  std::printf("%-48s %8.1f\n", "one whole-window read and comparison", readTime);
  std::printf("%-48s %8.1f\n", "one read of eight rows", bandTime);
  print("start-up to the window mapped", mapped);
  print("start-up to the whole menu shown", startUp);
  std::printf("%-48s %8d  (of %d start-ups)\n", "start-ups whose first window was replaced", replaced, rounds);
  print("arrow key to the frame with the hand moved", keyToFrame);
  print("ENTER in the menu to the lesson's title screen", handOver);
  print("last no of a lesson to the whole menu shown", handBack);
  std::printf("%-48s %8.1f  (status %d)\n", "ENTER on the exit line to the process ended", exitTime,
              status ? *status : -1);
  std::printf("peak memory after the menu and four lessons: VmHWM %ld kB, VmRSS %ld kB\n", peak, resident);
  return status == 0 ? 0 : 1;
}
