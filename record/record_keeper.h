// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps games in the record file on a thread of its own, in the order they
// are handed over, so that a file another program holds never holds up the
// window: the child's next screen and the close button answer at once while
// the keeper waits out the busy timeout. Every game handed over is kept, or
// said not to be, before the keeper is gone.
#pragma once

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "record/game_result.h"

namespace suite {

class RecordKeeper {
 public:
  // `file`: nothing when no folder could be found for one. Games kept aside
  // beside it go in at once, on the keeper's thread. `kept`, when given, is
  // called on the keeper's thread after each game handed over is in the
  // file (or said not to be), as the class hub's sync wants to know.
  explicit RecordKeeper(std::optional<std::string> file, std::function<void()> kept = {});
  ~RecordKeeper();
  RecordKeeper(const RecordKeeper&) = delete;
  RecordKeeper& operator=(const RecordKeeper&) = delete;

  // Returns at once.
  void keep(const GameResult& result, std::time_t ended);

 private:
  void keepWaitingGames();

  const std::optional<std::string> file_;
  const std::function<void()> kept_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::pair<GameResult, std::time_t>> waiting_;
  bool closing_ = false;
  std::thread thread_;  // started by the first game
};

}  // namespace suite
