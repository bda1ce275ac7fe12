// The suite's own share of the waiting, timed from inside: the real SDL
// window on a private X server, with a platform in between that types the
// keys itself and notes the moment the suite is waiting again, its answer
// already presented. No polling, no outside tool: what is left of the times
// window_timing measures is the X server's and the reader's.
//   suite_timing [PRESSES]   (default 40 arrow presses each way)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "programs/suite.h"
#include "tests/support/xvfb_display.h"

using namespace suite;
using Clock = std::chrono::steady_clock;

namespace {

Clock::time_point openedAt;  // just before the window is opened

double milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Step {
  Key key;
  std::string label;  // where its time is counted; empty: not counted
};

// Passes everything to the real window, except that it types the steps' keys,
// one each time the suite waits for a key, and times the answer to each.
class TimedPlatform : public Platform {
 public:
  TimedPlatform(Platform& real, std::vector<Step> steps) : real_(real), steps_(std::move(steps)) {}

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override {
    real_.showFrame(frame, mode, cursor);
  }
  std::vector<InputEvent> takeEvents() override {
    std::vector<InputEvent> events = real_.takeEvents();
    if (typeNext_) {
      typeNext_ = false;
      typedAt_ = Clock::now();
      events.push_back({InputEvent::Kind::key, steps_[next_].key});
    }
    return events;
  }
  void playTones(const std::vector<Tone>& tones) override { real_.playTones(tones); }
  double timeOfDay() override { return real_.timeOfDay(); }
  // Waiting for a key with nothing to read: the answer to the last key is on the screen.
  void idleWait(WaitReason reason, std::optional<double> seconds) override {
    if (reason != WaitReason::key) return real_.idleWait(reason, seconds);
    const Clock::time_point now = Clock::now();
    if (!started_) {
      started_ = true;
      times_.push_back({"start-up to the menu shown", milliseconds(openedAt, now)});
    } else {
      if (!steps_[next_].label.empty()) times_.push_back({steps_[next_].label, milliseconds(typedAt_, now)});
      ++next_;
    }
    if (next_ >= steps_.size()) throw SuiteStop{"all keys typed"};
    // A child's next key comes a while later, when the last note has ended.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    typeNext_ = true;
  }
  FoundTextFile readTextFile(const std::string& name) override { return real_.readTextFile(name); }

  const std::vector<std::pair<std::string, double>>& times() const { return times_; }

 private:
  Platform& real_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  bool started_ = false, typeNext_ = false;
  Clock::time_point typedAt_;
  std::vector<std::pair<std::string, double>> times_;
};

std::vector<Step> circle(int presses) {
  std::vector<Step> steps;
  for (int i = 0; i < presses; ++i) {
    steps.push_back({keys::down, "arrow key to its frame"});
    steps.push_back({keys::up, "arrow key to its frame"});
  }
  for (int lesson = 0; lesson < 4; ++lesson) {
    for (int i = 0; i < lesson; ++i) steps.push_back({keys::down, ""});
    steps.push_back({keys::enter, "ENTER in the menu to the lesson's title screen"});
    // Out again the shortest way: ESC at the first name abandons the game.
    for (const Key key : {Key{'n'}, keys::esc, Key{'n'}}) steps.push_back({key, ""});
    steps.push_back({Key{'n'}, "last no of a lesson to the menu shown"});
  }
  for (int i = 0; i < 4; ++i) steps.push_back({keys::down, ""});
  return steps;
}

long statusField(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  std::string why;
  auto xvfb = testing::XvfbDisplay::start(why);
  if (!xvfb) {
    std::fprintf(stderr, "suite_timing: %s\n", why.c_str());
    return 1;
  }
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
  const Clock::time_point beforeOpen = openedAt = Clock::now();
  SdlOptions options = windowTitled("SUITE TIMING");
  options.files.folders = {SUITE_DATA_DIR};
  auto real = openSdlPlatform(options, why);
  if (!real) {
    std::fprintf(stderr, "suite_timing: %s\n", why.c_str());
    return 1;
  }
  const double openTime = milliseconds(beforeOpen, Clock::now());
  TimedPlatform timed(*real, circle(presses));
  runSuite(timed, "quorix");

  std::string settings;
  for (const char* name : {"SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
    if (const char* value = std::getenv(name)) settings += std::string(" ") + name + "=" + value;
  std::printf("suite_timing on %s,%s; milliseconds:\n", xvfb->name().c_str(), settings.c_str());
  std::printf("%-48s %8s %8s %8s  (n)\n", "", "median", "p90", "worst");
  std::printf("%-48s %8.1f\n", "opening the window (the first part of start-up)", openTime);
  std::vector<std::string> labels;
  for (const auto& [label, ms] : timed.times())
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  for (const std::string& label : labels) {
    std::vector<double> values;
    for (const auto& [l, ms] : timed.times())
      if (l == label) values.push_back(ms);
    std::sort(values.begin(), values.end());
    std::printf("%-48s %8.1f %8.1f %8.1f  (%zu)\n", label.c_str(), values[values.size() / 2],
                values[std::min(values.size() - 1, values.size() * 9 / 10)], values.back(), values.size());
  }
  std::printf("peak memory after the menu and four lessons: VmHWM %ld kB\n", statusField("VmHWM"));
  return 0;
}
