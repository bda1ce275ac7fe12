// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/sync_worker.h"

#include <random>

#include "record/adult_message.h"
#include "sync/backoff.h"
#include "sync/sync_round.h"

namespace suite {

SyncWorker::SyncWorker(std::string recordFile)
    : recordFile_(std::move(recordFile)), thread_(&SyncWorker::syncWhenAsked, this) {}

SyncWorker::~SyncWorker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  client_.stop();
  asked_.notify_one();
  thread_.join();
}

void SyncWorker::gameKept() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = true;
  }
  asked_.notify_one();
}

void SyncWorker::syncWhenAsked() {
  std::mt19937_64 random(std::random_device{}());
  int failures = 0;
  bool retrying = false;
  std::chrono::steady_clock::time_point retryAt;
  bool refusedSaid = false;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    const auto due = [&] { return ending_ || wanted_; };
    if (retrying) {
      asked_.wait_until(lock, retryAt, due);
    } else {
      asked_.wait(lock, due);
    }
    if (ending_) return;
    wanted_ = false;
    lock.unlock();
    const SyncRound round = syncRound(recordFile_, client_);
    lock.lock();
    if (round.next == SyncRound::Next::retry) {
      retrying = true;
      retryAt = std::chrono::steady_clock::now() + retryDelay(++failures, round.retryAfter, random);
      continue;
    }
    failures = 0;
    retrying = false;
    // Said once a start: the status says it for as long as it holds.
    if (round.next == SyncRound::Next::refused && !refusedSaid && !ending_) {
      refusedSaid = true;
      tellAdult("the games are not sent to the class hub: " + round.problem);
    }
  }
}

}  // namespace suite
