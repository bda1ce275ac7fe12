// SPDX-License-Identifier: GPL-3.0-or-later
// The hub under harm, as real processes on loopback: killed in the middle of
// a class's sync, its disk full, hundreds of clients sending a byte a second,
// a token used on another class. Whatever happened, the class's export holds
// every game the devices played once: none missing, none twice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <nlohmann/json.hpp>

#include "hub/server.h"
#include "tests/hub_faults/hub_fixture.h"
#include "tests/hub_faults/slow_clients.h"
#include "tests/support/hub_request.h"

namespace suite::testing {
namespace {

TEST(HubFaults, KilledInTheMiddleOfASyncAndStartedAgainHoldsEveryGameOnce) {
  const StateFolder state;
  const MadeClass made = addClass(state.store(), "Class 2B");
  ASSERT_EQ(made.problem, "");
  HubServer hub;
  ASSERT_TRUE(hub.start(state.store())) << hub.errors();
  killMidSyncAndStartAgain(state.store(), made, hub);
}

// The device's token from joining the class with its code.
std::string joinedToken(const HubAddress& hub, const std::string& code, const std::string& device) {
  const nlohmann::json join = {{"version", 1}, {"code", code}, {"device", device}, {"device_name", "Tablet"}};
  const HubReply reply = hubRequest(hub, "POST", "/api/v1/join", join.dump());
  if (reply.status != 200) return {};
  return nlohmann::json::parse(reply.body).value("token", "");
}

std::size_t gamesIn(const HubReply& reply) {
  if (reply.status != 200) return 0;
  return nlohmann::json::parse(reply.body).at("games").size();
}

TEST(HubFaults, AClassesTokensOpenThatClassOnly) {
  const StateFolder state;
  const MadeClass a = addClass(state.store(), "Class A"), b = addClass(state.store(), "Class B");
  ASSERT_EQ(a.problem + b.problem, "");
  HubServer hub;
  ASSERT_TRUE(hub.start(state.store())) << hub.errors();
  const std::string deviceA = simulatedDevice("tokens", 1), deviceB = simulatedDevice("tokens", 2);
  const std::string tokenA = joinedToken(hub.address(), a.joinCode, deviceA);
  const std::string tokenB = joinedToken(hub.address(), b.joinCode, deviceB);
  ASSERT_FALSE(tokenA.empty() || tokenB.empty()) << hub.errors();

  struct Post {
    const char* what;
    std::string token, device;
    int status;
  };
  for (const Post& post : {Post{"A's device, its own game", tokenA, deviceA, 200},
                           Post{"A's device, a game of B's device", tokenA, deviceB, 400},
                           Post{"A's read token", a.readToken, deviceA, 401}, Post{"no token", "", deviceA, 401}}) {
    const HubReply reply = hubRequest(hub.address(), "POST", "/api/v1/games", gamesBody(post.device, {1}), post.token);
    EXPECT_EQ(reply.status, post.status) << post.what << ": " << reply.failure << reply.body;
  }

  struct Read {
    const char* what;
    std::int64_t classId;
    std::string token;
    int status;
    std::size_t games;
  };
  for (const Read& read : {Read{"A's read token, class A", a.id, a.readToken, 200, 1},
                           Read{"A's read token, class B", b.id, a.readToken, 401, 0},
                           Read{"A's device token, class A", a.id, tokenA, 401, 0},
                           Read{"A's device token, class B", b.id, tokenA, 401, 0},
                           Read{"B's read token, class B", b.id, b.readToken, 200, 0}}) {
    const HubReply reply =
        hubRequest(hub.address(), "GET", "/api/v1/classes/" + std::to_string(read.classId) + "/games", {}, read.token);
    EXPECT_EQ(reply.status, read.status) << read.what << ": " << reply.failure << reply.body;
    EXPECT_EQ(gamesIn(reply), read.games) << read.what << ": " << reply.body;
  }

  std::string problem;
  EXPECT_EQ(exportedKeys(state.store(), a.id, &problem), (std::vector<GameKey>{{deviceA, 1}}));
  EXPECT_EQ(exportedKeys(state.store(), b.id, &problem), std::vector<GameKey>{});
  EXPECT_EQ(problem, "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

// Writes zeros into `file` until the disk takes no more.
void fill(const std::string& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << file;
  const std::string block(64 * 1024, '\0');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

// The state folder a small file system of the hub's own, mounted in a mount
// namespace of its own (and a user namespace, so that an ordinary user may):
// the test fills it through the hub's view of it, /proc/PID/root.
TEST(HubFaults, AFullDiskIsAnsweredUnavailableAndEveryGameArrivesOnceThereIsRoom) {
  const StateFolder state;
  const std::string seed = state.path() + "/seed", disk = state.path() + "/disk";
  std::filesystem::create_directories(seed);
  std::filesystem::create_directories(disk);
  ::chmod(seed.c_str(), 0700);
  const MadeClass made = addClass({"--state", seed}, "Class 2B");
  ASSERT_EQ(made.problem, "");
  if (std::system(
          ("unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$1\"' sh '" + disk + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no file system of its own can be mounted here (unshare -rm, mount -t tmpfs)";
  HubServer hub;
  ASSERT_TRUE(hub.start({"--state", disk},
                        {"unshare", "-rm", "sh", "-c",
                         "mount -t tmpfs -o size=8m,mode=0700 tmpfs \"$1\" && cp -a \"$2/.\" \"$1/\" && shift 2 && "
                         "exec \"$@\"",
                         "sh", disk, seed}))
      << hub.errors();
  const std::string hubsDisk = "/proc/" + std::to_string(hub.pid()) + "/root" + disk;
  const ClassPlan plan = planFor(made, 20, 30, "disk full");
  SyncInBackground sync(plan, {hub.address()});
  ASSERT_TRUE(waitUntil([&] { return sync.devices().heldSoFar() >= 60; })) << hub.errors();

  fill(hubsDisk + "/filler");
  ASSERT_TRUE(waitUntil([&] { return sync.devices().unavailableSoFar() >= 5; }))
      << "no 503 with the disk full: " << hub.errors();
  const std::int64_t heldWhenFull = sync.devices().heldSoFar();
  EXPECT_LT(heldWhenFull, 600);
  EXPECT_TRUE(hub.running());
  const HubReply status = hubRequest(hub.address(), "GET", "/api/v1/status");
  EXPECT_NE(status.status, 0) << "the hub answers no longer: " << status.failure;

  std::filesystem::remove(hubsDisk + "/filler");
  const ClassReport report = sync.finish();
  std::cout << "the class: " << report.summary() << "\n";
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub.errors();
  std::string problem;
  // (The store's file is the hub's alone now: the export command, outside its
  // mount namespace, would find the folder beneath the hub's file system.)
  const std::vector<GameKey> exported = servedKeys(hub.address(), made, &problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(exactlyOnceFault(exported, report.devices, plan.gamesEach), "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

// The sockets a process holds open.
int socketsOf(pid_t pid) {
  int sockets = 0;
  std::error_code ignored;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored))
    if (std::filesystem::read_symlink(fd.path(), ignored).string().rfind("socket:", 0) == 0) ++sockets;
  return sockets;
}

TEST(HubFaults, ThreeHundredSlowConnectionsDoNotStopADevicesSyncAndTheCapHolds) {
  const StateFolder state;
  const MadeClass made = addClass(state.store(), "Class 2B");
  ASSERT_EQ(made.problem, "");
  HubServer hub;
  ASSERT_TRUE(hub.start(state.store())) << hub.errors();
  const SlowClients slow(hub.address(), 300);
  ASSERT_TRUE(waitUntil([&] { return slow.tally().open >= 300; })) << slow.tally().refused << " refused";

  const ClassPlan plan = planFor(made, 5, 30, "beside slow clients");
  const ClassReport report = SimulatedClass(plan, {hub.address()}).run();
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub.errors();
  std::cout << "beside 300 slow connections: " << report.summary() << "\n";
  // The sync ended while they trickled: they did not stop it, nor did they end first.
  EXPECT_GE(slow.tally().open, 250);

  // Each is let go at the hub's deadline; a minute is far beyond it, on any machine.
  ASSERT_TRUE(waitUntil([&] { return slow.tally().closedByHub >= 300; })) << slow.tally().closedByHub;
  const SlowTally tally = slow.tally();
  std::cout << "slow connections: " << tally.closedByHub << " let go (" << tally.timedOut << " answered 408), "
            << tally.refused << " refused, the longest lived " << tally.longestSeconds << " s\n";
  EXPECT_LT(tally.longestSeconds, 60);
  EXPECT_GT(tally.timedOut, 0) << "none was answered 408";

  // Past its cap the hub leaves connections waiting rather than open them,
  // and a device among them is served once the deadline frees a place.
  const SlowClients more(hub.address(), hub::mostOpenConnections - 300 + 100);
  ASSERT_TRUE(waitUntil([&] { return slow.tally().open + more.tally().open >= hub::mostOpenConnections + 100; }));
  ASSERT_TRUE(waitUntil([&] { return socketsOf(hub.pid()) >= hub::mostOpenConnections; }));
  EXPECT_LE(socketsOf(hub.pid()), hub::mostOpenConnections + 4);
  const ClassPlan late = planFor(made, 1, plan.gamesEach, "past the cap");
  const ClassReport lateReport = SimulatedClass(late, {hub.address()}).run();
  EXPECT_TRUE(lateReport.allHeld()) << lateReport.summary() << "\n" << hub.errors();
  std::cout << "beside " << hub::mostOpenConnections + 100 << " slow connections: " << lateReport.summary() << "\n";
  EXPECT_LE(socketsOf(hub.pid()), hub::mostOpenConnections + 4);

  std::vector<std::string> devices = report.devices;
  devices.push_back(lateReport.devices.front());
  std::string problem;
  EXPECT_EQ(exactlyOnceFault(exportedKeys(state.store(), made.id, &problem), devices, plan.gamesEach), "");
  EXPECT_EQ(problem, "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

}  // namespace
}  // namespace suite::testing
