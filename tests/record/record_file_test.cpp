// SPDX-License-Identifier: GPL-3.0-or-later
// The SQLite record as a file: what a game leaves in it, what comes back out,
// and many games, from two processes at once.
#include "record/record_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>

#include "record/page_facts.h"
#include "record/record_formats.h"
#include "tests/record/record_folder.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {
namespace {

// A local time the tests can write out: 2026-03-14 15:09:26 here.
std::time_t piDay() {
  std::tm local{};
  // Years count from 1900 and months from 0, so 126 is 2026 and the 2 below is March.
  local.tm_year = 126;
  local.tm_mon = 2;
  local.tm_mday = 14;
  local.tm_hour = 15;
  local.tm_min = 9;
  local.tm_sec = 26;
  // A negative value lets mktime work out whether summer time applies, so the hour stays 15 in
  // whatever zone the test runs.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Many games on a busy disk wait on its flushes; the memory file system has
// none, and holds the same SQLite locks.
std::filesystem::path fastFolder() {
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
}

TEST(RecordFile, KeepsEveryFieldAsHandedOverWithTheTimesAndOneDeviceId) {
  RecordFolder folder;
  const std::string path = folder.file();
  GameResult facts = sampleGame("Bo", "Li");
  facts.lesson = "PIVOLEN";
  facts.option = 3;
  facts.optionName = "Do it yourself";
  facts.digits = facts.numbers = std::nullopt;
  facts.leftByEsc = false;
  ASSERT_EQ(keepInRecord(path, sampleGame(), piDay()).problem(), "");
  ASSERT_EQ(keepInRecord(path, facts, piDay() + 60).problem(), "");

  const Outcome<std::vector<KeptGame>> read = readRecord(path);
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  ASSERT_EQ(readGames.size(), 2u);
  const KeptGame& first = readGames[0];
  // The same rule for a device's id as the page's.
  EXPECT_TRUE(std::regex_match(first.device, std::regex(std::string(browserRecord.deviceIdPattern)))) << first.device;
  EXPECT_EQ(readGames[1].device, first.device);
  EXPECT_EQ(first.began, "2026-03-14T15:07:51");  // 95 seconds before it ended
  EXPECT_EQ(first.ended, "2026-03-14T15:09:26");
  // Each game has its own number, in the order kept, and its problems.
  std::vector<KeptGame> handedOver = {stampGame(sampleGame(), first.device, piDay()),
                                      stampGame(facts, first.device, piDay() + 60)};
  handedOver[0].number = 1;
  handedOver[1].number = 2;
  EXPECT_EQ(recordCsv(readGames), recordCsv(handedOver));
  EXPECT_EQ(problemsCsv(readGames), problemsCsv(handedOver));
  EXPECT_EQ(readGames[1].problems.size(), 2u);
  EXPECT_EQ(readGames[1].game.digits, std::nullopt);

  // The layout's version is there for the next version to migrate from.
  std::string version;
  EXPECT_TRUE(runCommand("sqlite3 '" + path + "' 'PRAGMA user_version'", &version));
  EXPECT_EQ(version, std::to_string(recordSchemaVersion()) + "\n");
}

TEST(RecordFile, AMissingFileIsAnEmptyRecordAndReadingMakesNone) {
  RecordFolder folder;
  const Outcome<std::vector<KeptGame>> read = readRecord(folder.file());
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  EXPECT_TRUE(readGames.empty());
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

TEST(RecordFile, NamesOfAnyCharactersComeBackAsTyped) {
  RecordFolder folder;
  const std::string names[] = {
      "O'Brien \"Bo\"", "Smith, Jr.", "two\nlines\r\nhere", "Zoë Ångström 李", "=SUM(A1)", "</script><b>", ""};
  for (const std::string& name : names)
    ASSERT_EQ(keepInRecord(folder.file(), sampleGame(name, name), piDay()).problem(), "");
  const Outcome<std::vector<KeptGame>> read = readRecord(folder.file());
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  ASSERT_EQ(readGames.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    EXPECT_EQ(readGames[i].game.firstName, names[i]);
    EXPECT_EQ(readGames[i].game.lastName, names[i]);
  }
}

// Whether forgetting the record found games; a failure fails the test.
bool forgot(const std::string& path) {
  const Outcome<bool> forgotten = forgetRecord(path);
  EXPECT_TRUE(forgotten) << forgotten.problem();
  return forgotten && *forgotten;
}

// The files stay, emptied, so that a suite keeping a game as they are erased
// never writes into a removed file; one that is no database goes.
TEST(RecordFile, ForgettingErasesEveryGameAndSaysWhetherThereWereAny) {
  RecordFolder folder;
  const std::string aside = folder.file("results-aside.sqlite3");
  EXPECT_FALSE(forgot(folder.file()));
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
  ASSERT_EQ(keepInRecord(folder.file(), sampleGame(), piDay()).problem(), "");
  const std::string device = readRecord(folder.file())->at(0).device;
  ASSERT_EQ(keepInRecord(aside, sampleGame("Kept", "Aside"), piDay()).problem(), "");
  EXPECT_TRUE(forgot(folder.file()));
  for (const std::string& file : {folder.file(), aside}) {
    EXPECT_TRUE(readRecord(file)->empty()) << file;
    EXPECT_EQ(fileText(file).find("Lee"), std::string::npos) << file;
  }
  EXPECT_FALSE(forgot(folder.file()));
  // The next game starts a new record, with a new id.
  ASSERT_EQ(keepInRecord(folder.file(), sampleGame(), piDay()).problem(), "");
  const Outcome<std::vector<KeptGame>> read = readRecord(folder.file());
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  ASSERT_EQ(readGames.size(), 1u);
  EXPECT_NE(readGames[0].device, device);

  std::ofstream(folder.file(), std::ios::trunc) << std::string(4096, 'x');
  EXPECT_TRUE(forgot(folder.file()));
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

TEST(RecordFile, TenThousandGamesAreAllKeptAndRead) {
  RecordFolder folder(fastFolder());
  for (int i = 0; i < 10000; ++i)
    ASSERT_EQ(keepInRecord(folder.file(), sampleGame("Child" + std::to_string(i % 30)), piDay() + i).problem(), "");
  const Outcome<std::vector<KeptGame>> read = readRecord(folder.file());
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  ASSERT_EQ(readGames.size(), 10000u);
  EXPECT_EQ(readGames.back().ended, localDateTime(piDay() + 9999));
  const std::string csv = recordCsv(readGames);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 10001);
}

// Two windows at once: each waits for the other's transaction, and no game is lost.
TEST(RecordFile, TwoProcessesKeepingAThousandGamesEachAtOnceGiveTwoThousandRows) {
  RecordFolder folder(fastFolder());
  const std::string path = folder.file();
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t keepers[2];
  for (int k = 0; k < 2; ++k) {
    keepers[k] = ::fork();
    ASSERT_GE(keepers[k], 0);
    if (keepers[k] == 0) {
      ::close(go[1]);
      char start;
      if (::read(go[0], &start, 1) != 1) ::_exit(3);
      int failures = 0;
      for (int i = 0; i < 1000; ++i)
        if (const auto kept = keepInRecord(path, sampleGame("Keeper" + std::to_string(k), std::to_string(i)), piDay());
            !kept) {
          std::fprintf(stderr, "keeper %d, game %d: %s\n", k, i, kept.problem().c_str());
          ++failures;
        }
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  ::close(go[0]);
  ASSERT_EQ(::write(go[1], "gg", 2), 2);  // both start together
  ::close(go[1]);
  for (const pid_t keeper : keepers) {
    int status = 0;
    ASSERT_EQ(::waitpid(keeper, &status, 0), keeper);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const Outcome<std::vector<KeptGame>> read = readRecord(path);
  ASSERT_TRUE(read) << read.problem();
  const std::vector<KeptGame>& readGames = *read;
  ASSERT_EQ(readGames.size(), 2000u);
  std::set<std::string> games;
  for (const KeptGame& kept : readGames) games.insert(kept.game.firstName + "/" + kept.game.lastName);
  EXPECT_EQ(games.size(), 2000u);
}

TEST(RecordFile, ItsPlaceFollowsTheXdgRules) {
  // The environment is passed in as a lookup function, so the rules are tested without touching
  // the real variables. Any name other than XDG_DATA_HOME is answered with the home folder.
  const auto place = [](std::optional<std::string> dataHome, std::optional<std::string> home) {
    return recordFilePath([=](const char* name) { return std::string(name) == "XDG_DATA_HOME" ? dataHome : home; });
  };
  EXPECT_EQ(place("/d", "/h"), "/d/arithmetic-suite/results.sqlite3");
  EXPECT_EQ(place(std::nullopt, "/h"), "/h/.local/share/arithmetic-suite/results.sqlite3");
  EXPECT_EQ(place("relative", "/h"), "/h/.local/share/arithmetic-suite/results.sqlite3");  // ignored, as XDG says
  // An empty data folder counts as unset, and with no home folder either there is no place for a
  // record, so the result is empty.
  EXPECT_EQ(place("", std::nullopt), std::nullopt);
}

// The lines of a CSV text, without their CR LF.
std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(csv.substr(at, end - at));
  return lines;
}

std::string fixtureText(const std::string& name) { return fileText(std::string(RECORD_FIXTURES) + "/" + name); }

// The column names of a view, as a tool that reads the file sees them.
std::string columnsOf(const std::string& path, const std::string& view) {
  std::string header;
  runCommand("sqlite3 '" + path + "' \"SELECT group_concat(name, ',') FROM pragma_table_info('" + view + "')\"",
             &header);
  return header;
}

template <std::size_t size>
std::string namesOf(const std::array<RecordColumn, size>& columns) {
  std::string names;
  for (const RecordColumn& column : columns) names += (names.empty() ? "" : ",") + std::string(column.name);
  return names + "\n";
}

TEST(RecordFile, AFileOfTheFirstVersionKeepsEveryGameAndTakesProblemsFromThenOn) {
  RecordFolder folder;
  const std::string path = folder.file();
  std::filesystem::copy_file(std::string(RECORD_FIXTURES) + "/arithmetic-suite/results.sqlite3", path);

  const Outcome<std::vector<KeptGame>> read = readRecord(path);  // brings the file up to date
  ASSERT_TRUE(read) << read.problem();
  // Each game of the first version's CSV, cell for cell, now with its number
  // (the order it was kept in), an empty child, no device name and no problems.
  const std::vector<std::string> before = csvLines(fixtureText("games-version-1.csv"));
  const std::vector<std::string> after = csvLines(recordCsv(*read));
  ASSERT_EQ(after.size(), before.size());
  ASSERT_EQ(read->size(), 4u);
  for (std::size_t i = 1; i < before.size(); ++i) {
    const std::size_t device = before[i].find(',');
    const std::size_t ended = before[i].find(',', before[i].find(',', device + 1) + 1);
    const std::string expected = before[i].substr(0, device) + "," + std::to_string(i) +
                                 before[i].substr(device, ended - device) + ",," + before[i].substr(ended + 1) + ",";
    EXPECT_EQ(after[i], expected);
  }
  EXPECT_EQ(problemsCsv(*read), problemsCsv({}));

  // The next game is number 5, with its problems, on the same device.
  ASSERT_EQ(keepInRecord(path, sampleGame("Cy", "Ng"), piDay()).problem(), "");
  const Outcome<std::vector<KeptGame>> again = readRecord(path);
  ASSERT_TRUE(again) << again.problem();
  ASSERT_EQ(again->size(), 5u);
  EXPECT_EQ(again->back().number, 5);
  EXPECT_EQ(again->back().device, read->front().device);
  EXPECT_EQ(again->back().problems.size(), 2u);
  EXPECT_EQ(again->front().problems.size(), 0u);
  std::string version;
  EXPECT_TRUE(runCommand("sqlite3 '" + path + "' 'PRAGMA user_version'", &version));
  EXPECT_EQ(version, std::to_string(recordSchemaVersion()) + "\n");
}

TEST(RecordFile, ItsViewsHaveTheColumnsOfTheLayout) {
  RecordFolder folder;
  const std::string path = folder.file();
  ASSERT_EQ(keepInRecord(path, sampleGame(), piDay()).problem(), "");
  EXPECT_EQ(columnsOf(path, "results"), namesOf(gameColumns));
  EXPECT_EQ(columnsOf(path, "problem_results"), namesOf(problemColumns));
}

}  // namespace
}  // namespace suite::testing
