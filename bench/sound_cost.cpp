// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound costs beside a real sound server: a private PulseAudio with a
// null sink (tests/support/sound_server.h), the program on a private X server.
// For QUORIX, then Debian's TuxMath and DOSBox where installed, each at its
// menu:
//   - while it waits SECONDS for a key: wake-ups a second of the whole process
//     (every thread's voluntary context switches), its CPU, the server's CPU,
//     and the streams it holds open on the server (pactl);
//   - a key to the first sound leaving the server (the null sink's monitor,
//     recorded with parec --latency-msec=1), PRESSES times 0.15 s after another
//     key (its note of 27 ms long over, its stream going on), PRESSES times
//     0.3 s after one (the device still open, silent) and PRESSES times after a
//     silence long enough for the suite to have closed its device; a key
//     without a time to the first sound is told apart: the note before it
//     still sounding, its own late (up to 5 s), or none; and a key the window
//     never showed (the menu's hand did not move). What the program says on
//     standard error is printed.
//   sound_cost [SECONDS] [PRESSES]   (default 10 and 8)
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_counts.h"
#include "tests/support/child_process.h"
#include "tests/support/sound_server.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

using namespace suite::testing;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

struct Program {
  const char* name;
  std::vector<std::string> command;
  std::string directory;
  const char* keys[2];  // pressed in turn; each gives a sound at the menu
  std::chrono::seconds settle;
};

constexpr int audible = 300;

double percentOfACore(long long ticks, double seconds) {
  return 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
}

std::string visibleWindow(const std::string& display) {
  std::string ids;
  runCommand("DISPLAY=" + display + " xdotool search --onlyvisible --name '' 2>/dev/null", &ids);
  std::string last;
  for (std::size_t at = 0; at < ids.size();) {
    const std::size_t end = ids.find('\n', at);
    last = ids.substr(at, end - at);
    at = end == std::string::npos ? ids.size() : end + 1;
  }
  return last;
}

// What became of one key: its first sound, in milliseconds from the key, or
// why there is none to time; and, where the key before it has long settled,
// whether the key reached the program at all (the menu's hand moved: the
// window's picture changed).
struct KeySound {
  enum class Heard { inTime, stillSounding, late, never } heard = Heard::never;
  double ms = 0;
  bool arrived = true;
};

constexpr auto latePatience = 5s;  // how long a note is waited for before it counts as never heard

bool samePicture(const WindowPixels& a, const WindowPixels& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

KeySound keyToSound(SoundRecording& recording, const std::string& display, const std::string& window, const char* key,
                    bool settled) {
  WindowPixels before, after;
  const bool seen = settled && readWindow(display, std::stoul(window), before);
  const Clock::time_point pressed = Clock::now();
  runCommand("DISPLAY=" + display + " xdotool key " + key + " >/dev/null 2>&1");
  const std::size_t from = recording.sampleAt(pressed);
  recording.waitUntil(from + SoundRecording::sampleRate, 5s);
  KeySound result;
  if (seen && readWindow(display, std::stoul(window), after)) result.arrived = !samePicture(before, after);
  std::vector<std::int16_t> samples = recording.samples();
  const std::size_t quiet = SoundRecording::sampleRate / 20;
  for (std::size_t i = from > quiet ? from - quiet : 0; i < from && i < samples.size(); ++i)
    if (std::abs(int{samples[i]}) > audible) {
      result.heard = KeySound::Heard::stillSounding;
      return result;
    }
  auto firstSound = [&]() -> std::optional<double> {
    for (std::size_t i = from; i < samples.size(); ++i)
      if (std::abs(int{samples[i]}) > audible)
        return 1000.0 * static_cast<double>(i - from) / SoundRecording::sampleRate;
    return std::nullopt;
  };
  if (auto ms = firstSound()) {
    result.heard = *ms <= 1000 ? KeySound::Heard::inTime : KeySound::Heard::late;
    result.ms = *ms;
    return result;
  }
  const auto lateSamples = static_cast<std::size_t>(SoundRecording::sampleRate * latePatience.count());
  recording.waitUntil(from + lateSamples, latePatience + 5s);
  samples = recording.samples();
  if (auto ms = firstSound(); ms && *ms <= 1000.0 * static_cast<double>(latePatience.count())) {
    result.heard = KeySound::Heard::late;
    result.ms = *ms;
  }
  return result;
}

struct KeyCounts {
  std::vector<double> ms;  // the keys heard within a second
  int asked = 0, stillSounding = 0, late = 0, never = 0, notArrived = 0;
  std::vector<double> lateMs;
  void add(const KeySound& key) {
    ++asked;
    if (!key.arrived) ++notArrived;
    switch (key.heard) {
      case KeySound::Heard::inTime: ms.push_back(key.ms); break;
      case KeySound::Heard::stillSounding: ++stillSounding; break;
      case KeySound::Heard::late:
        ++late;
        lateMs.push_back(key.ms);
        break;
      case KeySound::Heard::never: ++never; break;
    }
  }
};

std::string summary(KeyCounts counts) {
  std::string text = "no sound for a key";
  if (!counts.ms.empty()) {
    std::sort(counts.ms.begin(), counts.ms.end());
    char line[120];
    std::snprintf(line, sizeof line, "median %5.1f  worst %5.1f ms (%zu of %d)", counts.ms[counts.ms.size() / 2],
                  counts.ms.back(), counts.ms.size(), counts.asked);
    text = line;
  }
  // The rest, by what became of them; a key the program never had is no lost note.
  if (counts.stillSounding)
    text += "; " + std::to_string(counts.stillSounding) + " with the note before still sounding";
  for (const double ms : counts.lateMs) text += "; one " + std::to_string(static_cast<int>(ms)) + " ms late";
  if (counts.never) text += "; " + std::to_string(counts.never) + " never heard";
  if (counts.notArrived) text += "; " + std::to_string(counts.notArrived) + " keys the window never showed";
  return text;
}

void measure(const Program& program, const SoundServer& server, const std::string& display, double seconds,
             int presses) {
  Child child;
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() / ("sound-cost-" + std::to_string(::getpid()) + ".err");
  if (!child.start(program.command, program.directory, errors.string())) {
    std::printf("%-8s cannot be started\n", program.name);
    return;
  }
  std::this_thread::sleep_for(program.settle);  // at its menu, any start-up sound over
  const std::string window = visibleWindow(display);
  if (window.empty() || child.waitFor(0ms)) {
    std::printf("%-8s showed no window\n", program.name);
    return;
  }
  runCommand("DISPLAY=" + display + " xdotool windowfocus " + window + " >/dev/null 2>&1");

  const auto before = threadsOf(child.pid());
  const long long serverBefore = cpuTicksOf(readWhole("/proc/" + std::to_string(server.pid()) + "/stat"));
  const Clock::time_point start = Clock::now();
  int mostStreams = 0;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    mostStreams = std::max(mostStreams, server.playingStreams());
    std::this_thread::sleep_for(500ms);
  }
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  const ProcessRates rates = ratesBetween(before, threadsOf(child.pid()), took);
  const long long serverTicks = cpuTicksOf(readWhole("/proc/" + std::to_string(server.pid()) + "/stat")) - serverBefore;

  auto recording =
      server.record(std::filesystem::temp_directory_path() / ("sound-cost-" + std::to_string(::getpid()) + ".raw"));
  recording->waitUntil(SoundRecording::sampleRate / 2, 20s);
  KeyCounts justAfter, open, afterSilence;
  // The first key opens the device; the second is timed while it is still open.
  auto secondKey = [&](std::chrono::milliseconds apart, KeyCounts& counts) {
    for (int i = 0; i < presses; ++i) {
      runCommand("DISPLAY=" + display + " xdotool key " + program.keys[i % 2] + " >/dev/null 2>&1");
      std::this_thread::sleep_for(apart);
      counts.add(keyToSound(*recording, display, window, program.keys[(i + 1) % 2], apart >= 300ms));
    }
  };
  secondKey(150ms, justAfter);
  secondKey(300ms, open);
  for (int i = 0; i < presses; ++i) {
    // Long enough that the suite's device has closed: its stream is gone from the server
    // (the other programs keep theirs).
    for (const auto until = Clock::now() + 4s; Clock::now() < until && server.playingStreams() > 0;)
      std::this_thread::sleep_for(100ms);
    std::this_thread::sleep_for(2s);
    afterSilence.add(keyToSound(*recording, display, window, program.keys[i % 2], true));
  }
  std::printf("%-8s waiting %.0f s: %7.1f wake-ups/s, %5.2f%% CPU; server %5.2f%% CPU; streams open: %d\n",
              program.name, took, rates.wakeUpsPerSecond, rates.cpuPercent, percentOfACore(serverTicks, took),
              mostStreams);
  std::printf("%-8s key to first sound at the server, 0.15 s after a key: %s\n", program.name,
              summary(justAfter).c_str());
  std::printf("%-8s key to first sound at the server, device open:        %s\n", program.name, summary(open).c_str());
  std::printf("%-8s key to first sound at the server, after a silence:    %s\n", program.name,
              summary(afterSilence).c_str());
  ::kill(child.pid(), SIGTERM);
  if (!child.waitFor(5000ms)) child.stop();
  // What the program said of its sound (a device it could not open, say).
  if (const std::string said = readWhole(errors.string()); !said.empty())
    std::printf("%-8s said: %s", program.name, said.c_str());
  std::filesystem::remove(errors);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as it is measured
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  const int presses = argc > 2 ? std::max(1, std::atoi(argv[2])) : 8;
  std::string why;
  const auto server = SoundServer::start(why);
  if (!server) {
    std::fprintf(stderr, "sound_cost: %s\n", why.c_str());
    return 2;
  }
  const auto xvfb = XvfbDisplay::start(why);
  if (!xvfb) {
    std::fprintf(stderr, "sound_cost: %s\n", why.c_str());
    return 2;
  }
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  server->useForPrograms();
  ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);  // SDL 2; SDL 1.2 (TuxMath, DOSBox) calls its driver "pulse"
  const std::string home = std::filesystem::temp_directory_path() / ("sound-cost-home-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home);
  const std::vector<Program> programs{
      {"QUORIX", {std::string(SUITE_PROGRAM_DIR) + "/quorix"}, SUITE_DATA_DIR, {"Down", "Up"}, 3s},
      {"TuxMath",
       {"env", "SDL_AUDIODRIVER=pulse", "HOME=" + home, "/usr/games/tuxmath", "--windowed"},
       {},
       {"Down", "Up"},
       8s},
      {"DOSBox", {"env", "SDL_AUDIODRIVER=pulse", "HOME=" + home, "dosbox"}, {}, {"a", "b"}, 5s},
  };
  std::printf("sound_cost beside a private PulseAudio (null sink), %d presses each way\n", presses);
  for (const Program& program : programs) {
    if (program.command[0] != "env" || access(program.command[3].c_str(), X_OK) == 0 || onPath(program.command[3]))
      measure(program, *server, xvfb->name(), seconds, presses);
    else
      std::printf("%-8s is not installed\n", program.name);
  }
  std::filesystem::remove_all(home);
  return 0;
}
