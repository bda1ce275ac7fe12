// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sync with its class hub, on a thread of its own: once at the
// start and after each game the record has kept, and again after a backoff
// while the network or the hub fails. No screen waits for it, and the quit
// does not either: ending it stops the request in flight at once.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "sync/hub_client.h"

namespace suite {

class SyncWorker {
 public:
  // Syncs the record's outbox at once, on the worker's thread.
  explicit SyncWorker(std::string recordFile);
  ~SyncWorker();
  SyncWorker(const SyncWorker&) = delete;
  SyncWorker& operator=(const SyncWorker&) = delete;

  // The record has kept a game: sync soon. Returns at once, from any thread.
  void gameKept();

 private:
  void syncWhenAsked();

  const std::string recordFile_;
  HubClient client_;
  std::mutex mutex_;
  std::condition_variable asked_;
  bool wanted_ = true;  // the start's sync
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace suite
