// SPDX-License-Identifier: GPL-3.0-or-later
// The store when its database fails: unavailable while it is gone, itself
// again once it is back, with nothing half-kept; and its SQLite file private.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "hub/sqlite_connection.h"
#include "tests/hub/hub_store_fixture.h"

namespace suite::testing {
namespace {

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
  const Outcome<std::vector<KeptGame>> games = store.classGames(made->id);
  ASSERT_TRUE(games);
  EXPECT_EQ(games->size(), 2u);
}

TEST(PostgresqlStore, CannotBeOpenedWithoutItsServer) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  cluster->stop();
  const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(cluster->url());
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.problem().find("cannot reach the hub's PostgreSQL database"), std::string::npos) << opened.problem();
}

TEST(SqliteStore, IsAFileOnlyItsUserReadsInAFolderOnlyItsUserOpens) {
  const RecordFolder folder;
  const std::string file = folder.file("state/deeper/hub.sqlite3");
  Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore("sqlite:" + file);
  ASSERT_TRUE(opened) << opened.problem();
  ASSERT_TRUE((*opened)->addClass("Class 2B", now));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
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
  other->run("BEGIN IMMEDIATE");
  EXPECT_THROW((void)(*opened)->addClass("Class 2B", now), hub::StoreUnavailable);
  EXPECT_TRUE((*opened)->classes().empty()) << "reading goes on beside a writer";
  other->run("ROLLBACK");
  EXPECT_TRUE((*opened)->addClass("Class 2B", now));
}

TEST(StoreUrl, NamesAnEngineTheHubKnows) {
  for (const std::string url : {"mysql://x", "sqlite:", "", "/var/lib/hub.sqlite3"}) {
    const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(url);
    EXPECT_FALSE(opened) << url;
  }
}

}  // namespace
}  // namespace suite::testing
