// SPDX-License-Identifier: GPL-3.0-or-later
// The twin and the real class hub: a game played is joined, sent and held
// once; a hub that is down keeps the games waiting until it is up; a device
// removed from the class is told; an https:// hub is trusted through the
// school's own certificate authority and refused without it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "record/record_file.h"
#include "sync/hub_status.h"
#include "sync/membership.h"
#include "tests/record/record_folder.h"
#include "tests/support/program_run.h"
#include "tests/sync/class_hub.h"
#include "tests/sync/silent_hub.h"

namespace suite::testing {
namespace {

std::size_t linesOf(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The games exported with the child's first name `name`.
std::size_t gamesOf(const std::string& csv, const std::string& name) {
  std::size_t count = 0;
  for (std::size_t at = csv.find("," + name + ",Lee,"); at != std::string::npos;
       at = csv.find("," + name + ",Lee,", at + 1))
    ++count;
  return count;
}

class HubSync : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    hub_ = ClassHub::start(why);
    if (!hub_) GTEST_SKIP() << why;
  }

  // PIVOLEN, Do it yourself, 3 problems all right, played by `name` Lee into
  // the test's record, then sent to the hub; more arguments after.
  ProgramRun play(const std::string& name, std::vector<std::string> more = {}) {
    std::vector<std::string> argv = {SUITE_SIM,  "pivolen", "--dir",  SHIPPED_DATA_DIR,
                                     "--record", record(),  "--keys", "n" + name + "{enter}Lee{enter}3310 5 12 "};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv);
  }
  ProgramRun playJoining(const std::string& name) {
    return play(name, {"--hub", hub_->url(), "--join", hub_->joinCode()});
  }
  ProgramRun playSyncing(const std::string& name) { return play(name, {"--hub", hub_->url()}); }

  std::string record() const { return folder_.file(); }
  std::string status() const {
    const Outcome<std::string> text = hubStatusText(record());
    return text ? *text : text.problem();
  }

  RecordFolder folder_;
  std::unique_ptr<ClassHub> hub_;
};

TEST_F(HubSync, AGamePlayedIsJoinedSentAndHeldOnce) {
  const ProgramRun first = playJoining("Anne");
  ASSERT_EQ(first.status, 0) << first.errors;
  std::string games = hub_->exportedGames();
  EXPECT_EQ(linesOf(games), 2u) << games;
  EXPECT_EQ(gamesOf(games, "Anne"), 1u) << games;
  EXPECT_NE(status().find("waiting: 0\n"), std::string::npos) << status();
  EXPECT_EQ(status().find("last sync: never"), std::string::npos) << status();

  // The token lives in the membership file, for its user only, and nowhere in the record.
  struct stat membership {};
  ASSERT_EQ(::stat(membershipFile(record()).c_str(), &membership), 0);
  EXPECT_EQ(membership.st_mode & 0777, 0600u);
  const auto joined = readMembership(membershipFile(record()));
  ASSERT_TRUE(joined && joined->has_value());
  std::ifstream in(record(), std::ios::binary);
  const std::string recordBytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(recordBytes.find((*joined)->token), std::string::npos);

  // Joined already: the next run sends only its own game, and the first is not doubled.
  const ProgramRun second = playSyncing("Ben");
  ASSERT_EQ(second.status, 0) << second.errors;
  games = hub_->exportedGames();
  EXPECT_EQ(gamesOf(games, "Anne"), 1u) << games;
  EXPECT_EQ(gamesOf(games, "Ben"), 1u) << games;
  EXPECT_EQ(linesOf(games), 3u) << games;
}

TEST_F(HubSync, AHubThatIsDownKeepsTheGamesWaitingUntilItIsUp) {
  ASSERT_EQ(playJoining("Anne").status, 0);
  hub_->stop();
  const ProgramRun down = playSyncing("Ben");
  EXPECT_EQ(down.status, 1);
  EXPECT_NE(down.errors.find("1 game waits"), std::string::npos) << down.errors;
  EXPECT_NE(down.errors.find("cannot reach the hub at " + hub_->url()), std::string::npos) << down.errors;
  EXPECT_NE(status().find("waiting: 1\n"), std::string::npos) << status();

  std::string why;
  ASSERT_TRUE(hub_->restart(why)) << why;
  const ProgramRun up = playSyncing("Cleo");
  ASSERT_EQ(up.status, 0) << up.errors;
  const std::string games = hub_->exportedGames();
  for (const char* name : {"Anne", "Ben", "Cleo"}) EXPECT_EQ(gamesOf(games, name), 1u) << name << " in " << games;
  EXPECT_NE(status().find("waiting: 0\n"), std::string::npos) << status();
}

TEST_F(HubSync, ADeviceRemovedFromTheClassIsToldAndItsGamesWait) {
  ASSERT_EQ(playJoining("Anne").status, 0);
  const Outcome<RecordDevice> device = recordDevice(record());
  ASSERT_TRUE(device);
  const CommandRun revoked = hub_->command({"device", "revoke", hub_->classId(), device->id});
  ASSERT_EQ(revoked.status, 0) << revoked.err;

  const ProgramRun refused = playSyncing("Ben");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("this device was removed from the class"), std::string::npos) << refused.errors;
  EXPECT_NE(status().find("problem: this device was removed from the class"), std::string::npos) << status();
  EXPECT_NE(status().find("waiting: 1\n"), std::string::npos) << status();
  EXPECT_EQ(gamesOf(hub_->exportedGames(), "Ben"), 0u);
}

// A hub that takes the request and never answers holds the twin no longer
// than its own bound: it ends, with status 1 and the reason, the game waiting.
TEST(HubSyncSilent, AHubThatNeverAnswersEndsTheTwinWithTheReason) {
  SilentHub hub;
  const RecordFolder folder;
  const Outcome<RecordDevice> device = recordDevice(folder.file());
  ASSERT_TRUE(device) << device.problem();
  ASSERT_TRUE(saveMembership(membershipFile(folder.file()),
                             {hub.url(), "", 7, "Class 2B", std::string(64, 'a'), device->id, std::nullopt, ""}));
  const ProgramRun run = runProgram({SUITE_SIM, "pivolen", "--dir", SHIPPED_DATA_DIR, "--record", folder.file(),
                                     "--keys", "nAnne{enter}Lee{enter}3310 5 12 ", "--hub", hub.url()});
  EXPECT_TRUE(hub.requestArrived(std::chrono::seconds(1))) << "the twin sent the hub nothing";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("1 game waits, not taken by the hub in time"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("did not answer within"), std::string::npos) << run.errors;
  EXPECT_NE(hubStatusText(folder.file())->find("waiting: 1\n"), std::string::npos);
}

// A certificate authority of the test's own, and the hub's certificate for
// 127.0.0.1 signed by it, made by openssl in `folder`; whether they are.
bool makeCertificates(const std::filesystem::path& folder) {
  const std::string in = "cd '" + folder.string() + "' && ";
  return std::system((in + "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Test school CA' "
                           "-keyout ca.key -out ca.pem >/dev/null 2>&1 && "
                           "openssl req -newkey rsa:2048 -nodes -subj '/CN=hub' -keyout hub.key -out hub.csr "
                           ">/dev/null 2>&1 && printf 'subjectAltName=IP:127.0.0.1\\n' > san.cnf && "
                           "openssl x509 -req -in hub.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
                           "-extfile san.cnf -out hub.pem >/dev/null 2>&1")
                         .c_str()) == 0;
}

TEST(HubSyncTls, AnHttpsHubIsTrustedThroughTheSchoolsAuthorityOnly) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "openssl is not installed, so no certificate can be made for the hub";
  const RecordFolder folder;
  ASSERT_TRUE(makeCertificates(folder.path()));
  std::string why;
  const auto hub = ClassHub::start(why, ClassHub::Tls{folder.file("hub.pem"), folder.file("hub.key")});
  if (!hub) GTEST_SKIP() << why;
  ASSERT_EQ(hub->url().rfind("https://", 0), 0u);
  const auto play = [&](std::vector<std::string> more) {
    std::vector<std::string> argv = {SUITE_SIM,  "pivolen",     "--dir",  SHIPPED_DATA_DIR,
                                     "--record", folder.file(), "--keys", "nAnne{enter}Lee{enter}3310 5 12 ",
                                     "--hub",    hub->url(),    "--join", hub->joinCode()};
    argv.insert(argv.end(), more.begin(), more.end());
    return runProgram(argv);
  };
  // The join is refused before anything is sent, the code and the device's id included.
  const ProgramRun untrusted = play({});
  EXPECT_EQ(untrusted.status, 1);
  EXPECT_NE(untrusted.errors.find("is not trusted"), std::string::npos) << untrusted.errors;
  EXPECT_NE(untrusted.errors.find("--hub-ca FILE"), std::string::npos) << untrusted.errors;
  EXPECT_FALSE(hasJoinedClass(folder.file()));

  const ProgramRun trusted = play({"--hub-ca", folder.file("ca.pem")});
  ASSERT_EQ(trusted.status, 0) << trusted.errors;
  EXPECT_EQ(gamesOf(hub->exportedGames(), "Anne"), 1u);
}

}  // namespace
}  // namespace suite::testing
