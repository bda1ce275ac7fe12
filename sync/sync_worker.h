// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sync with its class hub, on a thread of its own: once at the
// start and after each game the record has kept, and again after a backoff
// while the network or the hub fails. No screen waits for it, and the quit
// does not either: ending it stops the request in flight at once.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace suite {

class SyncWorker {
 public:
  // Syncs the record's outbox at once, on the worker's thread.
  explicit SyncWorker(std::string recordFile);
  // Stops the request in flight and the wait for the next try. A thread held
  // past `endPatience` by what cannot be stopped (a name lookup, another
  // program holding a file) is left to end with the process: what it was
  // writing is one transaction, undone when it is cut short.
  ~SyncWorker();
  SyncWorker(const SyncWorker&) = delete;
  SyncWorker& operator=(const SyncWorker&) = delete;

  // The record has kept a game: sync soon. Returns at once, from any thread.
  void gameKept();

  static constexpr std::chrono::milliseconds endPatience{500};

 private:
  struct Shared;
  static void syncWhenAsked(Shared& shared);
  std::shared_ptr<Shared> shared_;  // the thread's too, so that it may outlive this
  std::thread thread_;
};

}  // namespace suite
