// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/sync_worker.h"

#include <condition_variable>
#include <mutex>
#include <random>

#include "record/adult_message.h"
#include "sync/backoff.h"
#include "sync/hub_client.h"
#include "sync/sync_round.h"

namespace suite {

// State that the window's side and the worker thread hold together, so it lasts until both have
// let go. The mutex guards the three flags, and changed is notified after one is set. The thread
// sleeps until wanted, ending or a retry time wakes it, then runs a sync round with the mutex
// released. The destructor sets ending, stops the client and waits for ended, because a join has
// no time limit.
struct SyncWorker::Shared {
  explicit Shared(std::string file) : recordFile(std::move(file)) {}
  const std::string recordFile;
  HubClient client;
  std::mutex mutex;
  std::condition_variable changed;
  bool wanted = true;  // the start's sync
  bool ending = false;
  bool ended = false;
};

SyncWorker::SyncWorker(std::string recordFile)
    : shared_(std::make_shared<Shared>(std::move(recordFile))), thread_([shared = shared_] {
        syncWhenAsked(*shared);
        {
          const std::lock_guard<std::mutex> lock(shared->mutex);
          shared->ended = true;
        }
        shared->changed.notify_all();
      }) {}

SyncWorker::~SyncWorker() {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    // Set before the client is stopped, so that a thread coming back from a cut request finds it
    // and starts no other.
    shared_->ending = true;
  }
  shared_->client.stop();
  shared_->changed.notify_all();
  std::unique_lock<std::mutex> lock(shared_->mutex);
  if (shared_->changed.wait_for(lock, endPatience, [&] { return shared_->ended; })) {
    lock.unlock();
    thread_.join();
  } else {
    thread_.detach();
  }
}

void SyncWorker::gameKept() {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->wanted = true;
  }
  shared_->changed.notify_all();
}

void SyncWorker::syncWhenAsked(Shared& shared) {
  std::mt19937_64 random(std::random_device{}());
  int failures = 0;
  bool retrying = false;
  std::chrono::steady_clock::time_point retryAt;
  bool refusedSaid = false;
  std::unique_lock<std::mutex> lock(shared.mutex);
  for (;;) {
    const auto due = [&] { return shared.ending || shared.wanted; };
    if (retrying) {
      // A newly kept game ends the backoff early; otherwise the wait runs out at retryAt and the
      // round is tried again.
      shared.changed.wait_until(lock, retryAt, due);
    } else {
      shared.changed.wait(lock, due);
    }
    if (shared.ending) return;
    // Cleared before the round, not after: a game kept while it runs sets the flag again and gets
    // a round of its own.
    shared.wanted = false;
    lock.unlock();
    const SyncRound round = syncRound(shared.recordFile, shared.client);
    lock.lock();
    if (round.next == SyncRound::Next::retry) {
      retrying = true;
      retryAt = std::chrono::steady_clock::now() + retryDelay(++failures, round.retryAfter, random);
      continue;
    }
    // A refusal comes here too: no retry is timed, and the next try waits for another game to be
    // kept.
    failures = 0;
    retrying = false;
    // Said once a start: the status says it for as long as it holds.
    if (round.next == SyncRound::Next::refused && !refusedSaid && !shared.ending) {
      refusedSaid = true;
      tellAdult("the games are not sent to the class hub: " + round.problem);
    }
  }
}

}  // namespace suite
