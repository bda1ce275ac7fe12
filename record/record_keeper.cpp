// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_keeper.h"

#include <filesystem>

#include "record/record_file.h"

namespace suite {

RecordKeeper::RecordKeeper(std::optional<std::string> file, std::function<void()> kept)
    : file_(std::move(file)), kept_(std::move(kept)) {
  std::error_code error;
  // Once this thread runs, thread_ is joinable, so keep() only queues and starts no second one.
  if (file_ && std::filesystem::exists(keptAsideFile(*file_), error))
    thread_ = std::thread([this] {
      takeInKeptAside(*file_);
      keepWaitingGames();
    });
}

RecordKeeper::~RecordKeeper() {
  {
    // Set under the mutex, so the keeper cannot miss it between testing its condition and going to
    // sleep.
    const std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  arrived_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void RecordKeeper::keep(const GameResult& result, std::time_t ended) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    waiting_.emplace_back(result, ended);
    // A suite that is never scored never has the thread.
    if (!thread_.joinable()) thread_ = std::thread(&RecordKeeper::keepWaitingGames, this);
  }
  arrived_.notify_one();
}

void RecordKeeper::keepWaitingGames() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    arrived_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // Closing alone does not end the loop: with two games waiting, both are kept before the
    // destructor's join returns.
    if (waiting_.empty()) return;  // closing, and nothing left to keep
    const auto [result, ended] = std::move(waiting_.front());
    waiting_.pop_front();
    // The game is already out of the queue, so the slow write runs unlocked and keep() need not
    // wait for it.
    lock.unlock();
    keepInRecordOrSay(file_, result, ended);
    if (kept_) kept_();
    lock.lock();
  }
}

}  // namespace suite
