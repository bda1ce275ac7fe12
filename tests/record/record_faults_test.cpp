// A game of the headless twin kept through the same code as the window's, and
// each way a record file can refuse it: the game ends with its report as
// before, standard error has one line saying why it was not kept, the status
// is 0, and the file is as it was. Then the adult's command line on the record.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include "record/record_file.h"
#include "tests/record/record_folder.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {
namespace {

struct Finished {
  int status = -1;
  std::string out, err;
};

// `command` in the shell, its standard error kept apart.
Finished run(const std::string& command) {
  static int runs = 0;
  const std::string errors = (std::filesystem::temp_directory_path() /
                              ("suite-record-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".err"))
                                 .string();
  Finished result;
  std::string said;
  runCommand("(" + command + ") 2>'" + errors + "'; echo \"status $?\"", &said);
  const std::size_t last = said.rfind("status ");
  result.status = last == std::string::npos ? -1 : std::stoi(said.substr(last + 7));
  result.out = said.substr(0, last);
  result.err = fileText(errors);
  std::filesystem::remove(errors);
  return result;
}

// PIVOLEN, Do it yourself, 3 problems, all right: "You got 3 right in 3 tries, Anne.  That's 100%."
Finished playGame(const std::string& recordFile) {
  return run(std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" + recordFile +
             "' --keys 'nAnne{enter}Lee{enter}3310 5 12 ' --text");
}

void expectTheReport(const Finished& game) {
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_NE(game.out.find(" That's 100%."), std::string::npos) << game.out;
  EXPECT_NE(game.out.find(" Do you want to play again?"), std::string::npos) << game.out;
}

int gamesIn(const std::string& path) {
  std::string count;
  runCommand("sqlite3 '" + path + "' 'SELECT count(*) FROM games'", &count);
  return count.empty() ? -1 : std::stoi(count);
}

TEST(KeptGame, TheTwinsGameIsARowOfTheFile) {
  RecordFolder folder;
  const std::string path = folder.file("made/here/results.sqlite3");  // the folders are made too
  const Finished game = playGame(path);
  expectTheReport(game);
  EXPECT_EQ(game.err, "");
  std::string row;
  ASSERT_TRUE(
      runCommand("sqlite3 -separator '|' '" + path +
                     "' 'SELECT first_name, last_name, lesson, option, option_name, digits IS NULL, numbers IS "
                     "NULL, asked, tried, right, percent, left_by_esc, length(began), began <= ended FROM games'",
                 &row));
  EXPECT_EQ(row, "Anne|Lee|PIVOLEN|3|Do it yourself|1|1|3|3|3|100|0|19|1\n");
  // The folders it made are its user's only.
  EXPECT_EQ(std::filesystem::status(folder.path() / "made").permissions(), std::filesystem::perms::owner_all);
  EXPECT_EQ(std::filesystem::status(folder.path() / "made/here").permissions(), std::filesystem::perms::owner_all);
}

TEST(KeptGame, NothingIsKeptWithoutARecordFileNorForAGameWithNoProblemTried) {
  RecordFolder folder;
  // Demonstration: no problem is tried, there is no report sentence and no game to keep.
  const Finished game = run(std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" +
                            folder.file() + "' --keys 'nAnne{enter}Lee{enter}11' --max-seconds 600");
  EXPECT_EQ(game.status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

struct Fault {
  const char* name;
  // Makes the fault; the record file to give the game.
  std::string (*make)(const RecordFolder& folder);
  const char* why;  // in the line on standard error
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

std::string keptOnce(const RecordFolder& folder) {
  const std::string path = folder.file();
  if (!keepInRecord(path, sampleGame(), std::time(nullptr))) return "";
  return path;
}

const Fault faults[] = {
    {"corrupt",
     [](const RecordFolder& folder) {
       const std::string path = folder.file();
       std::ofstream(path) << std::string(4096, 'x');
       return path;
     },
     "file is not a database"},
    {"newer",
     [](const RecordFolder& folder) {
       const std::string path = keptOnce(folder);
       runSql(path, "PRAGMA user_version = 99");
       return path;
     },
     "written by a newer version of the suite (record version 99"},
    {"folderIsAFile",
     [](const RecordFolder& folder) {
       std::ofstream(folder.file("plain")) << "a file, not a folder";
       return folder.file("plain/results.sqlite3");
     },
     "cannot make the folder"},
};

class RecordFault : public ::testing::TestWithParam<Fault> {};

TEST_P(RecordFault, TheGameEndsAsBeforeWithOneLineAndTheFileUntouched) {
  RecordFolder folder;
  const std::string path = GetParam().make(folder);
  ASSERT_FALSE(path.empty());
  const std::string before = fileText(path);
  const Finished game = playGame(path);
  expectTheReport(game);
  EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
  EXPECT_NE(game.err.find("the game was not kept in " + path + ": "), std::string::npos) << game.err;
  EXPECT_NE(game.err.find(GetParam().why), std::string::npos) << game.err;
  EXPECT_EQ(fileText(path), before);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// Another connection holds the write lock for longer than the suite waits.
TEST(RecordFault, ALockHeldPastTheTimeoutCostsTheGameOnly) {
  RecordFolder folder;
  const std::string path = keptOnce(folder);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Finished game = playGame(path);
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  expectTheReport(game);
  EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
  EXPECT_NE(game.err.find("not kept in " + path + ": database is locked"), std::string::npos) << game.err;
  EXPECT_EQ(gamesIn(path), 1);
}

// Read-only by the file system, as root too: an immutable file, and a folder
// that takes no new file (the journal SQLite writes beside the record).
TEST(RecordFault, AReadOnlyFileOrFolderCostsTheGameOnly) {
  for (const bool wholeFolder : {false, true}) {
    RecordFolder folder;
    const std::string path = keptOnce(folder);
    const std::string target = wholeFolder ? folder.path().string() : path;
    if (!runCommand("chattr +i '" + target + "' 2>/dev/null"))
      GTEST_SKIP() << "chattr +i does not work in " << folder.path() << ", so nothing there is read-only to root";
    const std::string before = fileText(path);
    const Finished game = playGame(path);
    runCommand("chattr -i '" + target + "'");
    expectTheReport(game);
    EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
    EXPECT_NE(game.err.find("not kept in " + path + ": "), std::string::npos) << game.err;
    EXPECT_EQ(fileText(path), before);
  }
}

// A disk with no room left: a small file system of its own, in a mount
// namespace of its own, so that it goes when the shell that made it ends.
TEST(RecordFault, AFullDiskCostsTheGameOnly) {
  RecordFolder folder;
  std::filesystem::create_directory(folder.path() / "disk");
  const std::string game = std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR +
                           " --record \"$1/results.sqlite3\" --keys \"nAnne{enter}Lee{enter}3310 5 12 \"";
  const Finished full =
      run("unshare -m sh -c '"
          "mount -t tmpfs -o size=64k tmpfs \"$1\" 2>/dev/null || exit 77; " +
          game + " >/dev/null 2>&1 || exit 3; cp \"$1/results.sqlite3\" \"$2\"; " +
          "dd if=/dev/zero of=\"$1/filler\" bs=1k 2>/dev/null; " + game +
          " --text; status=$?; "
          "cmp -s \"$1/results.sqlite3\" \"$2\" || echo \"the record changed\"; exit $status' "
          "sh '" +
          (folder.path() / "disk").string() + "' '" + folder.file("before.sqlite3") + "'");
  if (full.status == 77) GTEST_SKIP() << "no file system of its own can be mounted here (unshare -m, mount -t tmpfs)";
  expectTheReport(full);
  EXPECT_EQ(full.out.find("the record changed"), std::string::npos);
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
  EXPECT_NE(full.err.find("database or disk is full"), std::string::npos) << full.err;
}

// --- the adult's command line ------------------------------------------------

std::string quorix(const RecordFolder& folder) { return "XDG_DATA_HOME='" + folder.path().string() + "' " + QUORIX; }

TEST(RecordCommands, PrintWriteAndEraseTheRecordWithoutAWindow) {
  RecordFolder folder;
  const std::string path = folder.file("arithmetic-suite/results.sqlite3");
  Finished empty = run("DISPLAY= " + quorix(folder) + " --results");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "No games have been kept yet.\n");
  EXPECT_FALSE(std::filesystem::exists(path));

  ASSERT_EQ(keepInRecord(path, sampleGame("=Bo", "O'Neil, \"Jr\""), std::time(nullptr)).problem(), "");
  const Finished table = run(quorix(folder) + " --results");
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("=Bo O'Neil, \"Jr\"  TAMBEL"), std::string::npos) << table.out;
  const Finished csv = run(quorix(folder) + " --results=csv");
  EXPECT_EQ(csv.status, 0);
  EXPECT_NE(csv.out.find(",'=Bo,\"O'Neil, \"\"Jr\"\"\",TAMBEL,4,Answers only,3,2,5,3,2,67,1\r\n"), std::string::npos)
      << csv.out;

  const std::string page = folder.file("page.html");
  const Finished written = run(quorix(folder) + " --results-page '" + page + "'");
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_NE(fileText(page).find("\"first_name\":\"=Bo\""), std::string::npos);

  // The desktop's action: the page in a file of the temporary folder, given to xdg-open.
  std::ofstream(folder.file("xdg-open")) << "#!/bin/sh\necho \"$@\" > '" << folder.file("opened") << "'\n";
  std::filesystem::permissions(folder.file("xdg-open"), std::filesystem::perms::owner_all);
  const Finished shown = run("TMPDIR='" + folder.path().string() + "' PATH='" + folder.path().string() +
                             ":'\"$PATH\" " + quorix(folder) + " --show-results");
  EXPECT_EQ(shown.status, 0) << shown.err;
  std::string opened = fileText(folder.file("opened"));
  if (!opened.empty()) opened.pop_back();
  EXPECT_EQ(opened.rfind(folder.path().string() + "/arithmetic-suite-results-", 0), 0u) << opened;
  EXPECT_EQ(fileText(opened), fileText(page));

  const Finished erased = run(quorix(folder) + " --forget-results");
  EXPECT_EQ(erased.status, 0);
  EXPECT_EQ(erased.out, "The record " + path + " is erased.\n");
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(run(quorix(folder) + " --forget-results").out, "There was no record to erase.\n");
}

TEST(RecordCommands, AResultsPageThatCannotBeWrittenIsAFailureWithItsReason) {
  RecordFolder folder;
  const std::string missing = folder.file("no such folder");
  const struct {
    std::string command;
    std::string said;
  } cases[] = {
      {quorix(folder) + " --results-page '" + missing + "/page.html'",
       "quorix: cannot write " + missing + "/page.html: No such file or directory\n"},
      {"TMPDIR='" + missing + "' " + quorix(folder) + " --show-results",
       "quorix: cannot write the results page in " + missing + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    const Finished finished = run(c.command);
    EXPECT_EQ(finished.status, 1) << c.command;
    EXPECT_EQ(finished.err, c.said) << c.command;
  }
}

TEST(RecordCommands, ARecordThatCannotBeReadIsAFailureSaidOnce) {
  RecordFolder folder;
  std::filesystem::create_directories(folder.path() / "arithmetic-suite");
  std::ofstream(folder.file("arithmetic-suite/results.sqlite3")) << std::string(4096, 'x');
  const Finished csv = run(quorix(folder) + " --results=csv");
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.out, "");
  EXPECT_NE(csv.err.find("quorix: cannot read the record "), std::string::npos) << csv.err;
  EXPECT_EQ(std::count(csv.err.begin(), csv.err.end(), '\n'), 1);
}

}  // namespace
}  // namespace suite::testing
