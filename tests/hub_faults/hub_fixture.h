// SPDX-License-Identifier: GPL-3.0-or-later
// What the hub's fault tests share: a state folder of the test's own, a
// class's sync on a thread of its own while the test does harm, waiting for a
// state of things with a patience no busy machine runs out of, and the kill in
// the middle of a sync, which each engine undergoes alike.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/hub_class.h"
#include "tests/support/hub_process.h"

namespace suite::testing {

class StateFolder {
 public:
  StateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-hub-state-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
    path_ = pattern;
  }
  ~StateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  StateFolder(const StateFolder&) = delete;
  StateFolder& operator=(const StateFolder&) = delete;
  const std::string& path() const { return path_; }
  HubStore store() const { return {"--state", path_}; }

 private:
  std::string path_;
};

// Whether `ready` came true (looked at every few milliseconds) within `patience`.
inline bool waitUntil(const std::function<bool()>& ready, std::chrono::seconds patience = std::chrono::seconds(180)) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline ClassPlan planFor(const MadeClass& made, int devices, int gamesEach, const std::string& seed) {
  ClassPlan plan;
  plan.joinCode = made.joinCode;
  plan.devices = devices;
  plan.gamesEach = gamesEach;
  plan.deviceSeed = seed;
  plan.deadline = std::chrono::seconds(300);
  return plan;
}

// A class syncing on a thread of its own; a test that gives up ends it soon.
class SyncInBackground {
 public:
  SyncInBackground(const ClassPlan& plan, std::vector<HubAddress> hubs)
      : class_(plan, std::move(hubs)), thread_([this] { report_ = class_.run(); }) {}
  ~SyncInBackground() {
    if (thread_.joinable()) {
      class_.endSoon();
      thread_.join();
    }
  }
  SyncInBackground(const SyncInBackground&) = delete;
  SyncInBackground& operator=(const SyncInBackground&) = delete;

  SimulatedClass& devices() { return class_; }
  ClassReport finish() {
    thread_.join();
    return report_;
  }

 private:
  SimulatedClass class_;
  ClassReport report_;
  std::thread thread_;
};

// The hub serving `made` killed (SIGKILL) while 200 devices sync, and
// started again on the same store: every game is held once, none missing.
inline void killMidSyncAndStartAgain(const HubStore& store, const MadeClass& made, HubServer& hub) {
  const ClassPlan plan = planFor(made, 200, 20, "killed mid-sync " + store.back());
  const std::int64_t planned = 200 * 20;
  SyncInBackground sync(plan, {hub.address()});
  ASSERT_TRUE(waitUntil([&] { return sync.devices().heldSoFar() >= planned / 10; })) << hub.errors();
  hub.kill();
  const std::int64_t heldAtKill = sync.devices().heldSoFar();
  ASSERT_TRUE(hub.start(store)) << hub.errors();
  sync.devices().moveTo({hub.address()});
  const ClassReport report = sync.finish();
  std::cout << "the class: " << report.summary() << "\n";

  EXPECT_LT(heldAtKill, planned) << "the kill came after the last game: nothing was cut short";
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub.errors();
  std::string problem;
  const std::vector<GameKey> exported = exportedKeys(store, made.id, &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(exactlyOnceFault(exported, report.devices, plan.gamesEach), "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

}  // namespace suite::testing
