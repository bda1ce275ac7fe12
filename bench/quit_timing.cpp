// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a quit ends the suite, seen from outside: the request (close
// button, SIGTERM, SIGINT) to the process reaped, beside a private PulseAudio
// (null sink) so that the window has a real sound device. The tests hold only
// that it ends, with status 0, without a spin (tests/e2e/quit_test.cpp); the
// times are here.
//   quit_timing [RUNS]   (default 5 of each quit in each scene)
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/scene.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/sound_server.h"

using namespace suite::testing;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// One way of asking the suite to end: the name for its row in the table, and the action on an open
// window. The action only makes the request; main waits for the end and times it.
struct Quit {
  const char* name;
  std::function<void(SuiteWindow&)> ask;
};

}  // namespace

int main(int argc, char** argv) {
  // An argument that is no number gives 0 from atoi and is raised to 1, so times is never empty
  // when its median is taken.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string why;
  const auto server = SoundServer::start(why);
  if (!server) {
    std::fprintf(stderr, "quit_timing: %s\n", why.c_str());
    return 2;
  }
  server->useForPrograms();
  const Scene scenes[] = {
      {"QUORIX 0.3 s after its window appears", "quorix", {}, nullptr},
      {"QUORIX waiting for a key", "quorix", {{"Exit to DOS", nullptr}}, nullptr},
      {"PIVOLEN demonstration, keys typed ahead",
       "pivolen",
       {{"Do you want instructions (Y/N)? ", "n"},
        {"What's your first name? ", "a Return"},
        {"And your last name? ", "b Return"},
        {"Your choice? (1-4) ", "1"},
        {"How many problems? (", "5"}},
       "x y"},
  };
  const Quit quits[] = {
      {"close button", [](SuiteWindow& w) { w.pressCloseButton(); }},
      {"SIGTERM", [](SuiteWindow& w) { ::kill(w.pid(), SIGTERM); }},
      {"SIGINT", [](SuiteWindow& w) { ::kill(w.pid(), SIGINT); }},
  };
  std::printf("quit_timing beside a private PulseAudio, %d runs each; request to the process reaped, ms\n", runs);
  std::printf("%-42s %-13s %8s %8s  %s\n", "", "", "median", "worst", "statuses");
  for (const Scene& scene : scenes)
    for (const Quit& quit : quits) {
      std::vector<double> times;
      std::string statuses;
      for (int run = 0; run < runs; ++run) {
        // A quit ends the process, so each run opens a window of its own. One that fails to open,
        // or a prompt that never shows, ends the whole benchmark with status 1.
        auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + scene.program, why);
        if (!window) {
          std::fprintf(stderr, "quit_timing: %s\n", why.c_str());
          return 1;
        }
        if (const char* unseen = answerThePrompts(*window, scene, 30s)) {
          std::fprintf(stderr, "quit_timing: %s never showed \"%s\"\n", scene.name, unseen);
          return 1;
        }
        // Only the demonstration has such keys; it gets 1.5 s after its last prompt is answered
        // before they are pressed.
        if (scene.typedAhead) {
          std::this_thread::sleep_for(1500ms);
          window->press(scene.typedAhead);
        }
        // The first scene has no prompts to answer, so this pause is the whole 0.3 s in its name.
        std::this_thread::sleep_for(300ms);
        // Read before the request is made, so the time includes what making it takes.
        const Clock::time_point asked = Clock::now();
        quit.ask(*window);
        // Comes back empty if the process outlasts endPatience; the time waited still joins the
        // others, and the status is listed as "running".
        const std::optional<int> status = window->exitStatus(endPatience);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        statuses += (statuses.empty() ? "" : " ") + (status ? std::to_string(*status) : std::string("running"));
        // An empty optional also differs from 0, so a process still running has its errors printed
        // too.
        if (status != 0) std::fprintf(stderr, "%s, %s: %s\n", scene.name, quit.name, window->errorsWritten().c_str());
      }
      std::sort(times.begin(), times.end());
      // After the sort, 5 runs give the third time as the median, 4 runs the upper of the middle
      // two; the last is the worst.
      std::printf("%-42s %-13s %8.0f %8.0f  %s\n", scene.name, quit.name, times[times.size() / 2], times.back(),
                  statuses.c_str());
    }
  return 0;
}
