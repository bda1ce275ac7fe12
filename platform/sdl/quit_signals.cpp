#include "platform/sdl/quit_signals.h"

#include <SDL.h>
#include <pthread.h>

namespace suite {

QuitSignals::QuitSignals() {
  sigemptyset(&signals_);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals_, signal);
  pthread_sigmask(SIG_BLOCK, &signals_, &before_);
  watcher_ = std::thread([this] { watch(); });
}

QuitSignals::~QuitSignals() {
  closing_ = true;
  pthread_kill(watcher_.native_handle(), SIGTERM);
  watcher_.join();
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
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
