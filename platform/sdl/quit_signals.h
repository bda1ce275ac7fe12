// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT and SIGHUP as requests to end the suite. They are blocked in
// every thread and taken by one watcher thread, which notes the request and
// wakes the main thread's event wait, so a sleeping program hears it at once.
// They stay blocked until the process ends.
#pragma once

#include <signal.h>

#include <atomic>
#include <thread>

namespace suite {

class QuitSignals {
 public:
  // Before SDL starts a thread: the threads it starts inherit the blocked signals.
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  bool requested() const { return requested_; }

 private:
  void watch();

  sigset_t signals_{};
  std::atomic<bool> requested_{false};
  std::atomic<bool> closing_{false};
  std::thread watcher_;
};

}  // namespace suite
