// SPDX-License-Identifier: GPL-3.0-or-later
// The suite's own share of the waiting, timed from inside: the real SDL
// window on a private X server, with a platform in between that types the
// keys itself and notes the moment the suite is waiting again, its answer
// already presented. No polling, no outside tool: what is left of the times
// window_timing measures is the X server's and the reader's.
//   suite_timing [PRESSES]   (default 40 arrow presses each way)
// The suite runs in a second process, started by exec, so that start-up is
// timed from the exec on. Its sound goes to SDL's dummy device (unless
// SDL_AUDIODRIVER says otherwise), which takes buffers as a sound card would;
// the first sounding one after each arrow key is timed as the callback sends it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "programs/suite.h"
#include "tests/support/xvfb_display.h"

using namespace suite;
using Clock = std::chrono::steady_clock;

namespace {

Clock::time_point execAt;    // just before the process that runs the suite was started
Clock::time_point openedAt;  // just before the window is opened

double milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The first sounding buffer the audio callback sends after `since`.
class SoundWatch {
 public:
  void expectAfter(Clock::time_point since) {
    since_ = since.time_since_epoch().count();
    waiting_ = true;
  }
  // On the audio thread.
  void sent(const std::int16_t* samples, int count) {
    if (!waiting_ || std::all_of(samples, samples + count, [](std::int16_t s) { return s == 0; })) return;
    const double ms = milliseconds(Clock::time_point(Clock::duration(since_.load())), Clock::now());
    const std::lock_guard<std::mutex> hold(lock_);
    if (waiting_.exchange(false)) delays_.push_back(ms);
  }
  std::vector<double> delays() {
    const std::lock_guard<std::mutex> hold(lock_);
    return delays_;
  }

 private:
  std::atomic<bool> waiting_{false};
  std::atomic<Clock::rep> since_{0};
  std::mutex lock_;
  std::vector<double> delays_;
};

struct Step {
  Key key;
  std::string label;  // where its time is counted; empty: not counted
};

// Passes everything to the real window, except that it types the steps' keys,
// one each time the suite waits for a key, and times the answer to each.
class TimedPlatform : public Platform {
 public:
  TimedPlatform(Platform& real, std::vector<Step> steps, SoundWatch* sound)
      : real_(real), steps_(std::move(steps)), sound_(sound) {}

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override {
    real_.showFrame(frame, mode, cursor);
    if (!framed_) {
      framed_ = true;
      times_.push_back({"exec to the first frame (the menu) presented", milliseconds(execAt, Clock::now())});
    }
  }
  std::vector<InputEvent> takeEvents() override {
    std::vector<InputEvent> events = real_.takeEvents();
    if (typeNext_) {
      typeNext_ = false;
      typedAt_ = Clock::now();
      if (sound_ && steps_[next_].label == "arrow key to its frame") sound_->expectAfter(typedAt_);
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
      times_.push_back({"exec to the menu waiting for a key", milliseconds(execAt, now)});
      times_.push_back({"window opened to the menu waiting for a key", milliseconds(openedAt, now)});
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
  void note(const std::string& label, double ms) { times_.push_back({label, ms}); }

 private:
  Platform& real_;
  std::vector<Step> steps_;
  SoundWatch* sound_;
  std::size_t next_ = 0;
  bool started_ = false, typeNext_ = false, framed_ = false;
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

// Starts the X server and the timed process, and waits for it.
int startTimed(char** argv) {
  std::string why;
  auto xvfb = testing::XvfbDisplay::start(why);
  if (!xvfb) {
    std::fprintf(stderr, "suite_timing: %s\n", why.c_str());
    return 1;
  }
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
  std::fflush(stdout);
  const auto at = Clock::now().time_since_epoch().count();
  ::setenv("SUITE_TIMING_EXEC_AT", std::to_string(at).c_str(), 1);
  const pid_t child = ::fork();
  if (child == 0) {
    ::execv("/proc/self/exe", argv);
    ::_exit(127);
  }
  int status = 1;
  if (child > 0) ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const char* exec = std::getenv("SUITE_TIMING_EXEC_AT");
  if (!exec) return startTimed(argv);
  execAt = Clock::time_point(Clock::duration(std::atoll(exec)));
  const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  SoundWatch sound;
  const SoundSent sent = [&sound](const std::int16_t* samples, int count) { sound.sent(samples, count); };
  const Clock::time_point beforeOpen = openedAt = Clock::now();
  SdlOptions options = windowTitled("SUITE TIMING");
  options.files.folders = {SUITE_DATA_DIR};
  auto opened = openSdlPlatform(options, sent);
  if (!opened) {
    std::fprintf(stderr, "suite_timing: %s\n", opened.problem().c_str());
    return 1;
  }
  std::unique_ptr<Platform> real = *std::move(opened);
  const double openTime = milliseconds(beforeOpen, Clock::now());
  TimedPlatform timed(*real, circle(presses), &sound);
  runSuite(timed, "quorix");

  std::string settings;
  for (const char* name : {"SDL_AUDIODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"})
    if (const char* value = std::getenv(name)) settings += std::string(" ") + name + "=" + value;
  std::printf("suite_timing on %s,%s; milliseconds:\n", std::getenv("DISPLAY"), settings.c_str());
  std::printf("%-48s %8s %8s %8s  (n)\n", "", "median", "p90", "worst");
  std::printf("%-48s %8.1f\n", "opening the window (the first part of start-up)", openTime);
  real.reset();  // the audio thread ends
  for (double ms : sound.delays()) timed.note("arrow key to its first sounding buffer", ms);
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
