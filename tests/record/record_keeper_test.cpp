// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keeper: a game handed over while another program holds the
// file does not wait for it, and every game handed over is in the file, in
// order, once the keeper is gone.
#include "record/record_keeper.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "record/record_file.h"
#include "tests/record/record_folder.h"

namespace suite::testing {
namespace {

TEST(RecordKeeper, HandsBackAtOnceWhileTheFileIsHeldAndKeepsEveryGameInOrder) {
  RecordFolder folder;
  const std::string path = folder.file();
  ASSERT_EQ(keepInRecord(path, sampleGame("First"), std::time(nullptr)).problem(), "");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    RecordKeeper keeper(path);
    // Were keep() to wait for the file, these would all fail: the file is
    // held until they have returned.
    for (const char* name : {"Second", "Third", "Fourth"}) keeper.keep(sampleGame(name), std::time(nullptr));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
  }
  const Outcome<std::vector<KeptGame>> read = readRecord(path);
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  std::vector<std::string> names;
  for (const KeptGame& kept : readGames) names.push_back(kept.game.firstName);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
}

// Kept aside at an earlier start, while another program held the record.
TEST(RecordKeeper, TakesInTheGamesKeptAsideAtItsStart) {
  RecordFolder folder;
  const std::string path = folder.file();
  ASSERT_EQ(keepInRecord(path, sampleGame("First"), std::time(nullptr)).problem(), "");
  ASSERT_EQ(keepInRecord(keptAsideFile(path), sampleGame("Aside"), std::time(nullptr)).problem(), "");
  { RecordKeeper keeper(path); }
  // The file aside first: reading the record would take its games in too.
  EXPECT_TRUE(readRecord(keptAsideFile(path))->empty());
  std::vector<std::string> names;
  for (const KeptGame& kept : *readRecord(path)) names.push_back(kept.game.firstName);
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Aside"}));
}

TEST(RecordKeeper, AKeeperNeverHandedAGameLeavesNoFile) {
  RecordFolder folder;
  { RecordKeeper keeper(folder.file()); }
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

}  // namespace
}  // namespace suite::testing
