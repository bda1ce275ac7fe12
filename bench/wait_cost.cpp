// SPDX-License-Identifier: GPL-3.0-or-later
// What waiting costs in a real window, read from /proc while the suite waits:
// CPU of the whole process, and wake-ups a second (voluntary context
// switches) of its main thread and of every thread, the audio thread apart;
// then how long SIGTERM takes to end the process.
//   wait_cost [SECONDS]   (default 5 a scene)
// Scenes: QUORIX waiting in its menu; PIVOLEN at "Do you want instructions
// (Y/N)?"; a PIVOLEN and a TAMBEL demonstration with no key and with two keys
// typed ahead. Sound goes to SDL_AUDIODRIVER (default SDL's dummy device, whose
// audio thread runs as a sound card's would); SDL_AUDIODRIVER=none measures
// without an audio thread.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_counts.h"
#include "tests/e2e/scene.h"
#include "tests/e2e/suite_window.h"

using namespace suite::testing;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

void measure(const Scene& scene, double seconds) {
  std::string why;
  auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + scene.program, why);
  if (!window) {
    std::printf("%-44s cannot be measured: %s\n", scene.name, why.c_str());
    return;
  }
  if (const char* unseen = answerThePrompts(*window, scene, 30s)) {
    std::printf("%-44s never showed \"%s\"\n", scene.name, unseen);
    return;
  }
  std::this_thread::sleep_for(1500ms);  // past the screen's drawing, or well into the demonstration
  if (scene.typedAhead) window->press(scene.typedAhead);
  std::this_thread::sleep_for(200ms);

  const pid_t pid = window->pid();
  const auto before = threadsOf(pid);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const auto after = threadsOf(pid);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  if (!window->running()) {
    std::printf("%-44s ended while it was measured\n", scene.name);
    return;
  }

  double mainWakeUps = 0, allWakeUps = 0, audioWakeUps = 0, cpu = 0, audioCpu = 0;
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& [tid, now] : after) {
    const auto then = before.find(tid);
    const ThreadCounts earlier = then == before.end() ? ThreadCounts{} : then->second;
    const double wakeUps = static_cast<double>(now.wakeUps - earlier.wakeUps) / took;
    const double share = 100.0 * static_cast<double>(now.cpuTicks - earlier.cpuTicks) / hz / took;
    allWakeUps += wakeUps;
    cpu += share;
    if (tid == pid) mainWakeUps = wakeUps;
    if (now.name.rfind("SDLAudio", 0) == 0) {
      audioWakeUps += wakeUps;
      audioCpu += share;
    }
  }
  // Then the quit, timed from outside to the process reaped.
  const Clock::time_point asked = Clock::now();
  ::kill(pid, SIGTERM);
  const std::optional<int> status = window->exitStatus(5000ms);
  const double quitMs = std::chrono::duration<double, std::milli>(Clock::now() - asked).count();
  std::printf("%-44s %6.2f%% CPU   wake-ups/s: main %6.1f  all %6.1f  audio %6.1f (%.2f%% CPU)   SIGTERM to ended %s\n",
              scene.name, cpu, mainWakeUps, allWakeUps, audioWakeUps, audioCpu,
              status ? (std::to_string(static_cast<int>(quitMs)) + " ms, status " + std::to_string(*status)).c_str()
                     : "over 5 s");
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
  if (const std::string missing = missingWindowTools(); !missing.empty()) {
    std::fprintf(stderr, "wait_cost: %s\n", missing.c_str());
    return 2;
  }
  const std::vector<std::pair<const char*, const char*>> toTheDemonstration = {
      {"Do you want instructions (Y/N)? ", "n"},
      {"What's your first name? ", "a Return"},
      {"And your last name? ", "b Return"},
      {"Your choice? (1-4) ", "1"},
      {"How many problems? (", "5"}};
  auto longLesson = toTheDemonstration;
  longLesson.insert(longLesson.begin() + 3,
                    {{"How many digits do you want? (2-5)", "2"}, {"How many addends? (2-4)", "2"}});
  const Scene scenes[] = {
      {"QUORIX waiting in its menu", "quorix", {{"Exit to DOS", nullptr}}, nullptr},
      {"PIVOLEN at \"Do you want instructions\"", "pivolen", {{"Do you want instructions (Y/N)? ", nullptr}}, nullptr},
      {"PIVOLEN demonstration", "pivolen", toTheDemonstration, nullptr},
      {"PIVOLEN demonstration, two keys typed ahead", "pivolen", toTheDemonstration, "x y"},
      {"TAMBEL demonstration", "tambel", longLesson, nullptr},
      {"TAMBEL demonstration, two keys typed ahead", "tambel", longLesson, "x y"},
  };
  std::printf("over %.1f s a scene, sound: %s\n", seconds,
              std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy");
  for (const Scene& scene : scenes) measure(scene, seconds);
  return 0;
}
