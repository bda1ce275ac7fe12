// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <pthread.h>

namespace suite {

QuitSignals::QuitSignals() {
  sigemptyset(&signals_);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals_, signal);
  pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
  watcher_ = std::thread([this] { watch(); });
}

// The signals stay blocked: a second one while the suite ends (a desktop
// that asks twice, a user who presses Ctrl+C again) is already answered, and
// must not kill the process with its own status instead of the suite's 0.
QuitSignals::~QuitSignals() {
  closing_ = true;
  // The watcher waits for SIGTERM in sigwait, with the signal blocked: this
  // wakes it, and kills nothing.
  pthread_kill(watcher_.native_handle(), SIGTERM);  // NOLINT(bugprone-bad-signal-to-kill-thread)
  watcher_.join();
}

void QuitSignals::watch() {
  for (;;) {
    int signal = 0;
    if (sigwait(&signals_, &signal) != 0 || closing_) return;
    requested_ = true;
    // Any event wakes the wait; SDL_PushEvent may be called from any thread.
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
  }
}

}  // namespace suite
