// SPDX-License-Identifier: GPL-3.0-or-later
// The hub on PostgreSQL under harm: a private cluster of the test's own, the
// hub killed in a sync, the database stopped and started under a sync, and two
// hubs on one database serving one class. Skipped, saying why, where no
// cluster can be started.
#include <gtest/gtest.h>

#include <atomic>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/hub_faults/hub_fixture.h"
#include "tests/support/hub_request.h"
#include "tests/support/private_postgresql.h"

namespace suite::testing {
namespace {

HubStore storeOf(const PrivatePostgresql& cluster) { return {"--database", cluster.url()}; }

std::string exactlyOnceInExport(const HubStore& store, const MadeClass& made, const std::vector<std::string>& devices,
                                int gamesEach) {
  std::string problem;
  const std::vector<GameKey> exported = exportedKeys(store, made.id, &problem);
  return problem.empty() ? exactlyOnceFault(exported, devices, gamesEach) : problem;
}

TEST(HubPostgresFaults, KilledInTheMiddleOfASyncAndStartedAgainHoldsEveryGameOnce) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  const HubStore store = storeOf(*cluster);
  const MadeClass made = addClass(store, "Class 2B");
  ASSERT_EQ(made.problem, "");
  HubServer hub;
  ASSERT_TRUE(hub.start(store)) << hub.errors();
  const ClassPlan plan = planFor(made, 200, 20, "killed on PostgreSQL");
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
  EXPECT_EQ(exactlyOnceInExport(store, made, report.devices, plan.gamesEach), "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

TEST(HubPostgresFaults, TheDatabaseStoppedAndStartedDuringASyncLosesAndDoublesNothing) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  const HubStore store = storeOf(*cluster);
  const MadeClass made = addClass(store, "Class 2B");
  ASSERT_EQ(made.problem, "");
  HubServer hub;
  ASSERT_TRUE(hub.start(store)) << hub.errors();
  const ClassPlan plan = planFor(made, 50, 20, "database stopped");
  SyncInBackground sync(plan, {hub.address()});
  ASSERT_TRUE(waitUntil([&] { return sync.devices().heldSoFar() >= 100; })) << hub.errors();

  cluster->stop();
  // The hub says so while the database is away, and goes on.
  ASSERT_TRUE(waitUntil([&] { return sync.devices().unavailableSoFar() >= 10; })) << hub.errors();
  const HubReply status = hubRequest(hub.address(), "GET", "/api/v1/status");
  EXPECT_EQ(status.status, 503) << status.failure << status.body;
  EXPECT_FALSE(status.retryAfter.empty());
  EXPECT_NE(status.body.find("\"error\""), std::string::npos) << status.body;
  EXPECT_LT(sync.devices().heldSoFar(), 50 * 20);

  std::string why;
  ASSERT_TRUE(cluster->restart(why)) << why;
  const ClassReport report = sync.finish();
  std::cout << "the class: " << report.summary() << "\n";
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub.errors();
  EXPECT_EQ(hubRequest(hub.address(), "GET", "/api/v1/status").status, 200);
  EXPECT_EQ(exactlyOnceInExport(store, made, report.devices, plan.gamesEach), "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

TEST(HubPostgresFaults, TwoHubsOnOneDatabaseServeOneClassAndKeepAGamePostedToBothOnce) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  const HubStore store = storeOf(*cluster);
  const MadeClass made = addClass(store, "Class 2B");
  ASSERT_EQ(made.problem, "");
  HubServer first, second;
  ASSERT_TRUE(first.start(store)) << first.errors();
  ASSERT_TRUE(second.start(store)) << second.errors();

  // The class's devices split between the two.
  const ClassPlan plan = planFor(made, 40, 20, "two hubs");
  const ClassReport report = SimulatedClass(plan, {first.address(), second.address()}).run();
  ASSERT_TRUE(report.allHeld()) << report.summary() << "\n" << first.errors() << second.errors();
  for (const HubServer* hub : {&first, &second}) {
    std::string problem;
    EXPECT_EQ(exactlyOnceFault(servedKeys(hub->address(), made, &problem), report.devices, plan.gamesEach), "")
        << problem;
  }

  // One device's games, each posted to both hubs at the same moment.
  const std::string device = simulatedDevice("posted to both", 0);
  const nlohmann::json join = {{"version", 1}, {"code", made.joinCode}, {"device", device}, {"device_name", "Tablet"}};
  const HubReply joined = hubRequest(first.address(), "POST", "/api/v1/join", join.dump());
  ASSERT_EQ(joined.status, 200) << joined.body;
  const std::string token = nlohmann::json::parse(joined.body).at("token");
  // As many as each of the class's devices played, so that the export holds them alike.
  for (int n = 1; n <= plan.gamesEach; ++n) {
    const std::string body = gamesBody(device, {n});
    std::atomic<int> ready = 0;
    HubReply answers[2];
    const auto post = [&](int which, const HubAddress& hub) {
      ++ready;
      while (ready < 2) std::this_thread::yield();
      answers[which] = hubRequest(hub, "POST", "/api/v1/games", body, token);
    };
    std::thread one(post, 0, first.address());
    post(1, second.address());
    one.join();
    for (const HubReply& answer : answers) {
      ASSERT_EQ(answer.status, 200) << answer.failure << answer.body;
      EXPECT_EQ(nlohmann::json::parse(answer.body).at("held"), nlohmann::json::array({n})) << answer.body;
    }
  }
  std::vector<std::string> devices = report.devices;
  devices.push_back(device);
  EXPECT_EQ(exactlyOnceInExport(store, made, devices, plan.gamesEach), "");
  EXPECT_EQ(first.stop().fault(), "") << first.errors();
  EXPECT_EQ(second.stop().fault(), "") << second.errors();
}

}  // namespace
}  // namespace suite::testing
