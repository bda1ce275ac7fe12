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

TEST(HubFaults, AClassesTokensAndCodeOpenThatClassOnly) {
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

  // A code of no class joins no device; each is refused, not left to retry until the deadline.
  ClassPlan wrongCode = planFor(a, 3, 5, "a wrong code");
  wrongCode.joinCode = "ABCD-EFGH";
  const ClassReport refused = SimulatedClass(wrongCode, {hub.address()}).run();
  EXPECT_EQ(refused.gamesHeld, 0);
  EXPECT_EQ(refused.errors, (std::map<std::string, std::int64_t>{{"403", 3}})) << refused.summary();

  std::string problem;
  EXPECT_EQ(exportedKeys(state.store(), a.id, &problem), (std::vector<GameKey>{{deviceA, 1}}));
  EXPECT_EQ(exportedKeys(state.store(), b.id, &problem), std::vector<GameKey>{});
  EXPECT_EQ(problem, "");
  EXPECT_EQ(hub.stop().fault(), "") << hub.errors();
}

// The state folder a small file system of the hub's own, mounted in a mount
// namespace of its own (and a user namespace, so that an ordinary user may):
// the test fills it, and makes room again, through the hub's view of it,
// /proc/PID/root. The store's file is then the hub's alone: the export
// command, outside its namespace, would find the folder beneath the hub's
// file system, so the class is read as the hub serves it.
class HubOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string seed = state_.path() + "/seed";
    disk_ = state_.path() + "/disk";
    std::filesystem::create_directories(seed);
    std::filesystem::create_directories(disk_);
    ::chmod(seed.c_str(), 0700);
    made_ = addClass({"--state", seed}, "Class 2B");
    ASSERT_EQ(made_.problem, "");
    if (std::system(
            ("unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs \"$1\"' sh '" + disk_ + "' 2>/dev/null").c_str()) !=
        0)
      GTEST_SKIP() << "no file system of its own can be mounted here (unshare -rm, mount -t tmpfs)";
    ASSERT_TRUE(hub_.start({"--state", disk_},
                           {"unshare", "-rm", "sh", "-c",
                            "mount -t tmpfs -o size=8m,mode=0700 tmpfs \"$1\" && cp -a \"$2/.\" \"$1/\" && shift 2 "
                            "&& exec \"$@\"",
                            "sh", disk_, seed}))
        << hub_.errors();
  }

  std::string filler() const { return "/proc/" + std::to_string(hub_.pid()) + "/root" + disk_ + "/filler"; }

  // Zeros until the disk takes no more.
  void fill() const {
    const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << filler();
    const std::string block(64 * 1024, '\0');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  void makeRoom() const { std::filesystem::remove(filler()); }

  const StateFolder state_;
  std::string disk_;
  MadeClass made_;
  HubServer hub_;
};

TEST_F(HubOnAFullDisk, ItIsAnsweredUnavailableAndEveryGameArrivesOnceThereIsRoom) {
  const ClassPlan plan = planFor(made_, 20, 30, "disk full");
  SyncInBackground sync(plan, {hub_.address()});
  ASSERT_TRUE(waitUntil([&] { return sync.devices().heldSoFar() >= 60; })) << hub_.errors();

  fill();
  ASSERT_TRUE(waitUntil([&] { return sync.devices().unavailableSoFar() >= 5; }))
      << "no 503 with the disk full: " << hub_.errors();
  EXPECT_LT(sync.devices().heldSoFar(), 600);
  EXPECT_TRUE(hub_.running());
  const HubReply status = hubRequest(hub_.address(), "GET", "/api/v1/status");
  EXPECT_NE(status.status, 0) << "the hub answers no longer: " << status.failure;

  makeRoom();
  const ClassReport report = sync.finish();
  std::cout << "the class: " << report.summary() << "\n";
  EXPECT_TRUE(report.allHeld()) << report.summary() << "\n" << hub_.errors();
  std::string problem;
  EXPECT_EQ(exactlyOnceFault(servedKeys(hub_.address(), made_, &problem), report.devices, plan.gamesEach), "");
  EXPECT_EQ(problem, "");
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
}

// The device's own client, as the headless twin runs it: a game the full disk
// refused waits in its outbox, and its next run, once there is room, sends it.
TEST_F(HubOnAFullDisk, TheTwinKeepsTheGameItCouldNotSendAndSendsItOnceThereIsRoom) {
  const std::string record = state_.path() + "/twin/results.sqlite3";
  const std::string hub = "http://" + hub_.address().host + ":" + std::to_string(hub_.address().port);
  const auto twin = [&](const std::string& keys, const std::vector<std::string>& join) {
    std::vector<std::string> argv = {SUITE_SIM, "pivolen", "--dir", SHIPPED_DATA_DIR, "--record",
                                     record,    "--keys",  keys,    "--hub",          hub};
    argv.insert(argv.end(), join.begin(), join.end());
    return runToEnd(argv);
  };
  const std::string game = "nAnne{enter}Lee{enter}3310 5 12 ";
  const CommandRun joined = twin(game, {"--join", made_.joinCode});
  ASSERT_EQ(joined.status, 0) << joined.err;

  fill();
  const CommandRun refused = twin(game, {});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("1 game waits"), std::string::npos) << refused.err;

  makeRoom();
  const CommandRun sent = twin("", {});
  EXPECT_EQ(sent.status, 0) << sent.err;
  std::string problem;
  const std::vector<GameKey> served = servedKeys(hub_.address(), made_, &problem);
  EXPECT_EQ(problem, "");
  ASSERT_EQ(served.size(), 2u) << sent.err;
  EXPECT_EQ(exactlyOnceFault(served, {served.front().first}, 2), "");
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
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
