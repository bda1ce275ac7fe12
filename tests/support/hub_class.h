// SPDX-License-Identifier: GPL-3.0-or-later
// A class of simulated devices syncing with a hub over plain HTTP, as the
// fault tests and the hub's benchmark drive it: each device joins with the
// class's code, then posts its games in batches and keeps what the hub has not
// said it holds, retrying it with backoff (a refused connection and a 503
// included) until all are held or the deadline passes. Many devices share a
// few threads, each a connection and a timer, as a class of tablets costs a
// hub sockets, not threads.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "record/kept_game.h"

namespace boost::asio {
class io_context;
}

namespace suite::testing {

struct HubAddress {
  std::string host = "127.0.0.1";
  unsigned short port = 0;
};

struct ClassPlan {
  std::string joinCode;
  int devices = 1;
  int gamesEach = 1;
  int batch = 10;
  // Device ids are made from this, so that two classes of one test, or two
  // runs of the same class, are told apart or the same, as the test wants.
  std::string deviceSeed = "class";
  int threads = 2;
  std::chrono::seconds deadline{120};
  // Every device joins first; then each starts its sync at a random moment within this, then posts its
  // batches back to back, as a tablet does after a game: the class offers
  // devices * gamesEach / startsWithin games a second, whatever the hub's
  // latency. Zero: all start at once, the most the hub can be asked.
  std::chrono::milliseconds startsWithin{0};
  // Full jitter between 0 and the first, doubling on each failure up to the last.
  std::chrono::milliseconds firstBackoff{20};
  std::chrono::milliseconds lastBackoff{2000};
};

struct ClassReport {
  std::int64_t gamesHeld = 0;
  std::int64_t gamesPlanned = 0;
  std::int64_t requests = 0;  // posts of games the hub answered, whatever it answered
  double seconds = 0;         // from the sync's start (every device joined) to the last game held
  double gamesPerSecond = 0;
  double p50Milliseconds = 0, p99Milliseconds = 0;  // of the answered posts of games
  std::map<std::string, std::int64_t> errors;       // "503", "refused", "reset", "timeout", ...
  std::vector<std::string> devices;                 // in the plan's order

  bool allHeld() const { return gamesHeld == gamesPlanned; }
  // One line for a test's failure message or the benchmark's log.
  std::string summary() const;
};

// The device id a plan gives its device `index`: 32 lower-case hex digits.
std::string simulatedDevice(const std::string& seed, int index);
// Game `number` of a device: a child's game of 15 problems, made the same on every call.
KeptGame simulatedGame(const std::string& device, std::int64_t number);
// {"version":1,"games":[...]} of these games of a device.
std::string gamesBody(const std::string& device, const std::vector<std::int64_t>& numbers);

class SimulatedClass {
 public:
  SimulatedClass(ClassPlan plan, std::vector<HubAddress> hubs);
  ~SimulatedClass();
  SimulatedClass(const SimulatedClass&) = delete;
  SimulatedClass& operator=(const SimulatedClass&) = delete;

  // Runs the class to its end: every game held, or the deadline passed.
  ClassReport run();

  // From any thread while it runs: device i posts to hubs[i % size] from its next connection on.
  void moveTo(std::vector<HubAddress> hubs);
  std::int64_t heldSoFar() const { return held_; }
  // The hub's 503 answers so far (its store unavailable).
  std::int64_t unavailableSoFar() const { return unavailable_; }
  std::vector<HubAddress> hubs() const;
  // From any thread: the class ends now, requests in flight left unanswered.
  void endSoon();

 private:
  class Device;
  friend class Device;
  HubAddress hubOf(int device) const;
  // Once the last device has joined (or given up), every device's sync begins.
  void joined();

  ClassPlan plan_;
  mutable std::mutex hubsLock_;
  std::vector<HubAddress> hubs_;
  std::atomic<std::int64_t> held_{0};
  std::atomic<std::int64_t> unavailable_{0};
  std::atomic<int> remaining_{0};  // devices still syncing
  std::atomic<int> joining_{0};    // devices not yet joined
  std::atomic<bool> ending_{false};
  boost::asio::io_context* io_ = nullptr;  // while it runs, under hubsLock_ for endSoon
  std::vector<std::shared_ptr<Device>> devices_;
  std::chrono::steady_clock::time_point syncStart_{};
};

}  // namespace suite::testing
