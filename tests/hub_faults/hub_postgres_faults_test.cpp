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

// A private cluster, a class made in it, and the hub serving it; the test
// skipped, saying why, where no cluster can be had.
class HubOnPostgresql : public ::testing::Test {
 protected:
  void SetUp() override {
    SUITE_NEED_POSTGRESQL(cluster_);
    store_ = {"--database", cluster_->url()};
    made_ = addClass(store_, "Class 2B");
    ASSERT_EQ(made_.problem, "");
    ASSERT_TRUE(hub_.start(store_)) << hub_.errors();
  }

  std::string exactlyOnceInExport(const std::vector<std::string>& devices, int gamesEach) const {
    std::string problem;
    const std::vector<GameKey> exported = exportedKeys(store_, made_.id, &problem);
    return problem.empty() ? exactlyOnceFault(exported, devices, gamesEach) : problem;
  }

  std::unique_ptr<PrivatePostgresql> cluster_;  // first made, last gone
  HubStore store_;
  MadeClass made_;
  HubServer hub_;
};

TEST_F(HubOnPostgresql, KilledInTheMiddleOfASyncAndStartedAgainHoldsEveryGameOnce) {
  killMidSyncAndStartAgain(store_, made_, hub_);
}

TEST_F(HubOnPostgresql, TheDatabaseStoppedAndStartedDuringASyncLosesAndDoublesNothing) {
  const ClassPlan plan = planFor(made_, 50, 20, "database stopped");
  SyncInBackground sync(plan, {hub_.address()});
  ASSERT_TRUE(waitUntil([&] { return sync.devices().heldSoFar() >= 100; })) << hub_.errors();

  cluster_->stop();
  // The hub says so while the database is away, and goes on.
  ASSERT_TRUE(waitUntil([&] { return sync.devices().unavailableSoFar() >= 10; })) << hub_.errors();
  const HubReply status = hubRequest(hub_.address(), "GET", "/api/v1/status");
  EXPECT_EQ(status.status, 503) << status.failure << status.body;
  EXPECT_FALSE(status.retryAfter.empty());
  EXPECT_NE(status.body.find("\"error\""), std::string::npos) << status.body;
  EXPECT_LT(sync.devices().heldSoFar(), 50 * 20);

  std::string why;
  ASSERT_TRUE(cluster_->restart(why)) << why;
  const ClassReport report = sync.finish();
  std::cout << "the class: " << report.summary() << "\n";
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub_.errors();
  EXPECT_EQ(hubRequest(hub_.address(), "GET", "/api/v1/status").status, 200);
  EXPECT_EQ(exactlyOnceInExport(report.devices, plan.gamesEach), "");
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
}

TEST_F(HubOnPostgresql, TwoHubsOnOneDatabaseServeOneClassAndKeepAGamePostedToBothOnce) {
  HubServer second;
  ASSERT_TRUE(second.start(store_)) << second.errors();

  // The class's devices split between the two.
  const ClassPlan plan = planFor(made_, 40, 20, "two hubs");
  const ClassReport report = SimulatedClass(plan, {hub_.address(), second.address()}).run();
  ASSERT_TRUE(report.allHeld()) << report.summary() << "\n" << hub_.errors() << second.errors();
  for (const HubServer* hub : {&hub_, &second}) {
    std::string problem;
    EXPECT_EQ(exactlyOnceFault(servedKeys(hub->address(), made_, &problem), report.devices, plan.gamesEach), "")
        << problem;
  }

  // One device's games, each posted to both hubs at the same moment.
  const std::string device = simulatedDevice("posted to both", 0);
  const nlohmann::json join = {{"version", 1}, {"code", made_.joinCode}, {"device", device}, {"device_name", "Tablet"}};
  const HubReply joined = hubRequest(hub_.address(), "POST", "/api/v1/join", join.dump());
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
    std::thread one(post, 0, hub_.address());
    post(1, second.address());
    one.join();
    for (const HubReply& answer : answers) {
      ASSERT_EQ(answer.status, 200) << answer.failure << answer.body;
      EXPECT_EQ(nlohmann::json::parse(answer.body).at("held"), nlohmann::json::array({n})) << answer.body;
    }
  }
  std::vector<std::string> devices = report.devices;
  devices.push_back(device);
  EXPECT_EQ(exactlyOnceInExport(devices, plan.gamesEach), "");
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
  EXPECT_EQ(second.stop().fault(), "") << second.errors();
}

}  // namespace
}  // namespace suite::testing
