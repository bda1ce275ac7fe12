// SPDX-License-Identifier: GPL-3.0-or-later
// How late a thread that must keep a sound device fed wakes: one thread on
// each processor, real-time (round-robin, priority 4, just below PulseAudio's
// own thread) where the system allows, wakes every millisecond for SECONDS and
// counts how late each wake came. Run it beside whatever load is in question
// (e.g. the sanitizer window tests); a wake later than the sound server's own
// latency is a gap in a tune, whatever the program does.
//   wake_lateness [SECONDS]   (default 60)
#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

struct Lateness {
  long worstMicroseconds = 0;
  long over10ms = 0, over20ms = 0, over40ms = 0;
  bool realTime = false;
};

std::atomic<bool> stopping{false};

long microsecondsBetween(const timespec& from, const timespec& to) {
  return (to.tv_sec - from.tv_sec) * 1000000L + (to.tv_nsec - from.tv_nsec) / 1000;
}

void watch(unsigned processor, Lateness& seen) {
  cpu_set_t only;
  CPU_ZERO(&only);
  CPU_SET(processor, &only);
  pthread_setaffinity_np(pthread_self(), sizeof only, &only);
  sched_param priority{};
  priority.sched_priority = 4;
  seen.realTime = pthread_setschedparam(pthread_self(), SCHED_RR, &priority) == 0;
  timespec due;
  clock_gettime(CLOCK_MONOTONIC, &due);
  while (!stopping) {
    due.tv_nsec += 1000000;
    if (due.tv_nsec >= 1000000000) {
      due.tv_nsec -= 1000000000;
      ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long late = microsecondsBetween(due, now);
    seen.worstMicroseconds = std::max(seen.worstMicroseconds, late);
    seen.over10ms += late > 10000;
    seen.over20ms += late > 20000;
    seen.over40ms += late > 40000;
    if (late > 1000) due = now;  // one late wake is counted once, not as the ones it ran over
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
  const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
  std::vector<Lateness> seen(processors);
  std::vector<std::thread> watchers;
  for (unsigned p = 0; p < processors; ++p) watchers.emplace_back(watch, p, std::ref(seen[p]));
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  stopping = true;
  for (std::thread& watcher : watchers) watcher.join();
  std::printf("wake_lateness: a wake each millisecond for %d s on each of %u processors\n", seconds, processors);
  for (unsigned p = 0; p < processors; ++p)
    std::printf("processor %2u %-9s worst %6.1f ms   later than 10 ms: %ld, 20 ms: %ld, 40 ms: %ld\n", p,
                seen[p].realTime ? "real-time" : "ordinary", seen[p].worstMicroseconds / 1000.0, seen[p].over10ms,
                seen[p].over20ms, seen[p].over40ms);
  return 0;
}
