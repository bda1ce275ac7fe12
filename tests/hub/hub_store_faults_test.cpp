// SPDX-License-Identifier: GPL-3.0-or-later
// The store when its database fails: unavailable while it is gone, itself
// again once it is back, with nothing half-kept; and its SQLite file private.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "hub/sqlite_connection.h"
#include "record/record_formats.h"
#include "tests/hub/hub_store_fixture.h"
#include "tests/support/program_run.h"

namespace suite::testing {
namespace {

// These tests take away what a store stands on (the PostgreSQL server, SQLite's write lock or the
// disk's free space) and check that the call which meets the loss throws hub::StoreUnavailable.
// The same Store object must then work again once the cause is gone, without being reopened. A
// store that cannot be opened at all is reported differently, as a failed Outcome from
// hub::openStore. This fixed time is handed to the store's calls, so no result depends on when the
// tests run.
constexpr std::time_t now = 1'799'049'600;

TEST(PostgresqlStore, IsUnavailableWhileTheServerIsStoppedAndRecoversByItself) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(cluster->url());
  ASSERT_TRUE(opened) << opened.problem();
  hub::Store& store = **opened;
  const Outcome<hub::ClassMade> made = store.addClass("Class 2B", now);
  ASSERT_TRUE(made) << made.problem();
  const Outcome<hub::Joined> joined = store.join(made->joinCode, deviceA, "", now);
  ASSERT_TRUE(joined) << joined.problem();
  const std::optional<hub::DeviceAccess> access = store.deviceByToken(joined->token);
  ASSERT_TRUE(access);
  store.keepGames(*access, {sampleGame(deviceA, 1)}, now);

  // The clean stop comes first, then the abrupt one. Game 2 is sent in both rounds: the first
  // keeps it, and the second is still answered with 2, because keepGames reports what is held and
  // not only what is new.
  for (const bool abruptly : {false, true}) {
    cluster->stop(abruptly);
    EXPECT_THROW(store.keepGames(*access, {sampleGame(deviceA, 2)}, now), hub::StoreUnavailable);
    EXPECT_THROW(store.classes(), hub::StoreUnavailable);
    std::string why;
    ASSERT_TRUE(cluster->restart(why)) << why;
    // The same store, its connections lost, is itself again at the next call.
    EXPECT_EQ(store.keepGames(*access, {sampleGame(deviceA, 2)}, now), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(store.classes().size(), 1u);
  }
  // Game 1 from before the stops and game 2. Game 2 was sent four times, twice into a stopped
  // server, and counts once.
  const Outcome<std::vector<KeptGame>> games = store.classGames(made->id);
  ASSERT_TRUE(games);
  EXPECT_EQ(games->size(), 2u);
}

TEST(PostgresqlStore, CannotBeOpenedWithoutItsServer) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  // The cluster runs first so that its URL is a real one and only the server is missing. openStore
  // reports this as a problem and does not throw.
  cluster->stop();
  const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(cluster->url());
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.problem().find("cannot reach the hub's PostgreSQL database"), std::string::npos) << opened.problem();
}

TEST(SqliteStore, IsAFileOnlyItsUserReadsInAFolderOnlyItsUserOpens) {
  const RecordFolder folder;
  // The test makes neither "state" nor "deeper", so opening the store has to create them. The
  // topmost folder is the one checked below, since it bars the way to everything under it.
  const std::string file = folder.file("state/deeper/hub.sqlite3");
  Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore("sqlite:" + file);
  ASSERT_TRUE(opened) << opened.problem();
  ASSERT_TRUE((*opened)->addClass("Class 2B", now));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type but keeps the setuid, setgid and sticky bits: a regular file's
  // 0100600 becomes 0600, and a stray special bit would still fail.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(folder.file("state").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST(SqliteStore, IsUnavailableWhileAnotherHoldsItsFileTooLongAndItselfAfter) {
  const RecordFolder folder;
  const std::string file = folder.file("hub.sqlite3");
  Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore("sqlite:" + file);
  ASSERT_TRUE(opened) << opened.problem();
  const std::unique_ptr<hub::SqlConnection> other = hub::openSqlite(file);
  // IMMEDIATE takes SQLite's write lock at once, without a write. A plain BEGIN would take no lock
  // yet, and the store's addClass would succeed.
  other->run("BEGIN IMMEDIATE");
  EXPECT_THROW((void)(*opened)->addClass("Class 2B", now), hub::StoreUnavailable);
  EXPECT_TRUE((*opened)->classes().empty()) << "reading goes on beside a writer";
  other->run("ROLLBACK");
  EXPECT_TRUE((*opened)->addClass("Class 2B", now));
}

// The scenario runs in a mount namespace of its own (as root or not), where
// a small tmpfs is the store's disk and vanishes with the process.
constexpr const char* onSmallDisk = "SUITE_ON_SMALL_DISK";

TEST(SqliteStore, OnAFullDiskIsUnavailableKeepsNothingHalfWayAndGoesOnOnceThereIsRoom) {
  // The test runs twice. Without the variable it only starts this same program again under
  // unshare; with it, that inner run goes on to the scenario below.
  if (!std::getenv(onSmallDisk)) {
    const std::vector<std::string> unshare = {"/usr/bin/unshare", "--map-root-user", "--mount"};
    std::vector<std::string> probe = unshare;
    // Trying a program that does nothing tells a machine without mount namespaces, where the test
    // is skipped, from a failure of the scenario itself.
    probe.push_back("/bin/true");
    if (const ProgramRun tried = runProgram(probe); tried.status != 0)
      GTEST_SKIP() << "no mount namespace for a small disk here: " << tried.errors;
    std::vector<std::string> inner = unshare;
    // The link is read here because /proc/self in the new process would name unshare, not this
    // test program.
    inner.push_back(std::filesystem::read_symlink("/proc/self/exe").string());
    inner.push_back("--gtest_filter=SqliteStore.OnAFullDisk*");
    const ProgramRun inside = runProgram(inner, {{onSmallDisk, "1"}});
    EXPECT_EQ(inside.status, 0) << inside.out << inside.errors;
    // Status 0 alone proves little: a run whose filter matched no test, or whose test was skipped,
    // also ends with 0.
    EXPECT_NE(inside.out.find("[  PASSED  ] 1 test"), std::string::npos) << inside.out;
    EXPECT_EQ(inside.out.find("SKIPPED"), std::string::npos) << inside.out;
    return;
  }
  const RecordFolder folder;
  const std::string disk = folder.file("disk");
  std::filesystem::create_directory(disk);
  ASSERT_EQ(::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=512k"), 0) << std::strerror(errno);
  Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore("sqlite:" + disk + "/hub.sqlite3");
  ASSERT_TRUE(opened) << opened.problem();
  hub::Store& store = **opened;
  const Outcome<hub::ClassMade> made = store.addClass("Class 2B", now);
  ASSERT_TRUE(made);
  const Outcome<hub::Joined> joined = store.join(made->joinCode, deviceA, "", now);
  ASSERT_TRUE(joined);
  const hub::DeviceAccess access = store.deviceByToken(joined->token).value();
  const std::vector<KeptGame> first = {sampleGame(deviceA, 1)};
  store.keepGames(access, first, now);

  {
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Flushing each block makes a full disk show at once as a failed stream, which ends the loop.
    // At 4 KiB a block, 512 KiB is used up after at most 128 blocks.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  std::vector<KeptGame> second;
  // Twenty games of 100 problems make 2000 problem rows, so the batch cannot fit into whatever
  // room the database file has left.
  for (std::int64_t number = 2; number < 22; ++number) second.push_back(sampleGame(deviceA, number, "Ben", 100));
  try {
    store.keepGames(access, second, now);
    ADD_FAILURE() << "a full disk took a batch";
  } catch (const hub::StoreUnavailable& failure) {
    EXPECT_NE(std::string(failure.what()).find("full"), std::string::npos) << failure.what();
  }
  const Outcome<std::vector<KeptGame>> whileFull = store.classGames(made->id);
  ASSERT_TRUE(whileFull) << whileFull.problem();
  EXPECT_EQ(recordCsv(*whileFull), recordCsv(first)) << "nothing of the batch, and nothing lost";

  std::filesystem::remove(disk + "/filler");
  // The batch that failed is sent again unchanged through the same store. Had part of it stayed,
  // the comparison of problems below would show it.
  EXPECT_EQ(store.keepGames(access, second, now).size(), second.size());
  std::vector<KeptGame> all = first;
  all.insert(all.end(), second.begin(), second.end());
  const Outcome<std::vector<KeptGame>> after = store.classGames(made->id);
  ASSERT_TRUE(after);
  EXPECT_EQ(problemsCsv(*after), problemsCsv(all));
  // The store is closed before the unmount, because a file still open on the tmpfs would keep it
  // busy.
  opened.value().reset();
  ::umount(disk.c_str());
}

TEST(StoreUrl, NamesAnEngineTheHubKnows) {
  // An engine the hub does not have, SQLite without a path, nothing at all, and a bare path that
  // lacks the "sqlite:" prefix.
  for (const std::string url : {"mysql://x", "sqlite:", "", "/var/lib/hub.sqlite3"}) {
    const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(url);
    EXPECT_FALSE(opened) << url;
  }
}

}  // namespace
}  // namespace suite::testing
