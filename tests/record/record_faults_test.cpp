// SPDX-License-Identifier: GPL-3.0-or-later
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
std::string gameCommand(const std::string& recordFile, const std::string& firstName = "Anne") {
  return std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" + recordFile + "' --keys 'n" +
         firstName + "{enter}Lee{enter}3310 5 12 ' --text";
}

Finished playGame(const std::string& recordFile, const std::string& firstName = "Anne") {
  return run(gameCommand(recordFile, firstName));
}

// Where the record keeps what it cannot take now, beside it.
std::string asideOf(const std::string& recordFile) {
  const std::filesystem::path file(recordFile);
  return (file.parent_path() / (file.stem().string() + "-aside" + file.extension().string())).string();
}

void expectTheReport(const Finished& game) {
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_NE(game.out.find(" That's 100%."), std::string::npos) << game.out;
  EXPECT_NE(game.out.find(" Do you want to play again?"), std::string::npos) << game.out;
}

// -1 where there is no file or it cannot be read; 0 where it has no games table.
int gamesIn(const std::string& path) {
  if (!std::filesystem::exists(path)) return -1;
  std::string tables, count;
  runCommand("sqlite3 '" + path + "' \"SELECT count(*) FROM sqlite_schema WHERE name = 'games'\"", &tables);
  if (tables == "0\n") return 0;
  runCommand("sqlite3 '" + path + "' 'SELECT count(*) FROM games'", &count);
  return count.empty() ? -1 : std::stoi(count);
}

// The first names of the games in the file, in the order they were kept.
std::string namesIn(const std::string& path) {
  if (gamesIn(path) <= 0) return "";
  std::string names;
  runCommand(
      "sqlite3 '" + path + "' 'SELECT group_concat(first_name, \" \") FROM (SELECT first_name FROM games ORDER BY id)'",
      &names);
  return names;
}

constexpr auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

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

TEST(KeptGame, NothingIsKeptWithoutARecordFileNorForAGameThatAskedNoAnswer) {
  RecordFolder folder;
  // Demonstration: no problem is tried, there is no report sentence and no game to keep.
  const Finished game = run(std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" +
                            folder.file() + "' --keys 'nAnne{enter}Lee{enter}11' --max-seconds 600");
  EXPECT_EQ(game.status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

// A game of the twin with answers set beforehand, and the rows it leaves:
// the game's, then its problems' (without the device), as sqlite3 prints them.
struct PlayedGame {
  const char* name;
  const char* program;
  const char* keys;
  const char* game;      // lesson|option|asked|tried|right|percent|left_by_esc
  const char* problems;  // game|problem|numbers|answer|typed|right|second_try|shown_answer|seconds|crosses_ten|mistake
};

void PrintTo(const PlayedGame& played, std::ostream* out) { *out << played.name; }

class TwinGame : public ::testing::TestWithParam<PlayedGame> {};

std::string rowsOf(const std::string& path, const std::string& sql) {
  std::string rows;
  runCommand("sqlite3 -separator '|' '" + path + "' '" + sql + "'", &rows);
  return rows;
}

TEST_P(TwinGame, LeavesEveryProblemAsTheChildWorkedIt) {
  const PlayedGame& played = GetParam();
  RecordFolder folder;
  const Finished game = run(std::string(SUITE_SIM) + " " + played.program + " --dir " + SHIPPED_DATA_DIR +
                            " --record '" + folder.file() + "' --keys '" + played.keys + "'");
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(game.err, "");
  EXPECT_EQ(rowsOf(folder.file(), "SELECT lesson, option, asked, tried, right, percent, left_by_esc FROM results"),
            played.game);
  EXPECT_EQ(rowsOf(folder.file(),
                   "SELECT game, problem, numbers, answer, typed, right, second_try, shown_answer, seconds, "
                   "crosses_ten, mistake "
                   "FROM problem_results"),
            played.problems);
}

// The twin's problems follow from its clock, so the same keys always meet the same problems.
INSTANTIATE_TEST_SUITE_P(
    Games, TwinGame,
    ::testing::Values(
        // Wrong, then wrong, then wrong: each answer as typed, with the seconds
        // from the problem on the screen to its last key.
        PlayedGame{"factsDoItYourself", "pivolen", "nAnne{enter}Lee{enter}33{wait 3}11 {wait 1.5}11 11 ",
                   "PIVOLEN|3|3|3|0|0|0\n",
                   "1|1|1 9|11|1:1 1:0|0|0|0|3.0|0|\n"
                   "1|2|7 3|11|1:1 1:0|0|0|0|1.5|0|\n"
                   "1|3|4 4|1|1:0|0|0|0|0.0|0|\n"},
        // Examples with help: the tens right, the ones missed twice and shown;
        // nothing is scored, so the game has no percent.
        PlayedGame{"factsExamplesWithHelp", "pivolen", "nAnne{enter}Lee{enter}231111 1111 1111 ",
                   "PIVOLEN|2|3|0|0||0\n",
                   "1|1|1 9|11|1:1 1:0 1:0|0|1|1|0.5|0|\n"
                   "1|2|7 3|11|1:1 1:0 1:0|0|1|1|0.5|0|\n"
                   "1|3|4 4|1|1:0 1:0|0|1|1|0.5|0|\n"},
        // Examples with help in long addition: each wrong digit is explained and the
        // right one shown; the seconds hold the explanations' pauses.
        PlayedGame{"longExamplesWithHelp", "tambel", "nAnne{enter}Lee{enter}22230000 0000 0000 ", "TAMBEL|2|3|0|0||0\n",
                   "1|1|92 26|000|0:0 0:1 0:2|0|0|1|8.7||none\n"
                   "1|2|85 77|000|0:0 0:1 0:2|0|0|1|10.3||none\n"
                   "1|3|23 11|00|0:0 0:1|0|0|1|4.1||none\n"},
        // Answers only in long subtraction: ESC before any digit stays in the keys typed.
        PlayedGame{"longAnswersOnly", "tamsik", "nAnne{enter}Lee{enter}243{esc}00000 0000 0000 ",
                   "TAMSIK|4|3|3|0|0|0\n",
                   "1|1|92 23|00|esc 0:0 0:1|0|0|0|0.0||none\n"
                   "1|2|85 65|00|0:0 0:1|0|0|0|0.0||slip\n"
                   "1|3|91 30|00|0:0 0:1|0|0|0|0.0||none\n"},
        // Set wrong answers in long addition, each the work of a known mistake:
        // a carry added where none came, then the carry forgotten.
        PlayedGame{"longAdditionMistakes", "tambel", "nAnne{enter}Lee{enter}2243821 251 43 ", "TAMBEL|4|3|3|1|33|0\n",
                   "1|1|92 26|128|8:0 2:1 1:2|0|0|0|0.0||carry-not-due\n"
                   "1|2|85 77|152|2:0 5:1 1:2|0|0|0|0.0||forgot-carry\n"
                   "1|3|23 11|34|4:0 3:1|1|0|0|0.0||\n"},
        // In long subtraction: the smaller digit taken from the larger (92 - 23 as
        // 71), and two wrong columns no mistake explains.
        PlayedGame{"longSubtractionMistakes", "tamsik", "nAnne{enter}Lee{enter}24317 02 97 ", "TAMSIK|4|3|3|1|33|0\n",
                   "1|1|92 23|71|1:0 7:1|0|0|0|0.0||smaller-from-larger\n"
                   "1|2|85 65|20|0:0 2:1|1|0|0|0.0||\n"
                   "1|3|33 13|79|9:0 7:1|0|0|0|0.0||none\n"},
        // The last answer given, the suite ends at the continue banner, before
        // the report: the game is the child's all the same.
        PlayedGame{"endedBeforeTheReport", "pivolen", "nAnne{enter}Lee{enter}3310 5 12", "PIVOLEN|3|3|3|3|100|0\n",
                   "1|1|1 9|10|1:1 0:0|1|0|0|0.0|0|\n"
                   "1|2|3 2|5|5:0|1|0|0|0.0|0|\n"
                   "1|3|4 8|12|1:1 2:0|1|0|0|0.0|1|\n"}));

// Names typed with the PC set's letters are kept as typed, in UTF-8; the way
// of working by its English name, whatever language the game was played in.
TEST(KeptGame, KeepsTheNamesAsTypedAndTheWayOfWorkingInEnglish) {
  for (const char* language : {"en", "de"}) {
    RecordFolder folder;
    const Finished game =
        run(std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --language " + language + " --record '" +
            folder.file() + "' --keys 'nJörg{enter}Müñoz{enter}3310 5 12 '");
    EXPECT_EQ(game.status, 0) << game.err;
    EXPECT_EQ(rowsOf(folder.file(), "SELECT first_name, last_name, option_name FROM games"),
              "Jörg|Müñoz|Do it yourself\n")
        << language;
  }
}

TEST(KeptGame, AGameEndedBeforeItsLastAnswerIsNotKept) {
  RecordFolder folder;
  const Finished game = run(std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" +
                            folder.file() + "' --keys 'nAnne{enter}Lee{enter}3310 5'");
  EXPECT_EQ(game.status, 0);
  EXPECT_FALSE(std::filesystem::exists(folder.file()));
}

struct Fault {
  const char* name;
  // Makes the fault; the record file to give the game.
  std::string (*make)(const RecordFolder& folder);
  const char* why;  // in the line on standard error
  bool keptAside;   // false where the folder takes no file at all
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
     "file is not a database", true},
    {"newer",
     [](const RecordFolder& folder) {
       const std::string path = keptOnce(folder);
       runSql(path, "PRAGMA user_version = 99");
       return path;
     },
     "written by a newer version of the suite (record version 99", true},
    {"negativeVersion",
     [](const RecordFolder& folder) {
       const std::string path = keptOnce(folder);
       runSql(path, "PRAGMA user_version = -1");
       return path;
     },
     "record version -1 is none the suite has ever written", true},
    // Version 1 with the header's top bit flipped.
    {"flippedBit",
     [](const RecordFolder& folder) {
       const std::string path = keptOnce(folder);
       runSql(path, "PRAGMA user_version = -2147483647");
       return path;
     },
     "record version -2147483647 is none", true},
    {"largestVersion",
     [](const RecordFolder& folder) {
       const std::string path = keptOnce(folder);
       runSql(path, "PRAGMA user_version = 2147483647");
       return path;
     },
     "(record version 2147483647", true},
    {"anotherProgramsDatabase",
     [](const RecordFolder& folder) {
       const std::string path = folder.file();
       runSql(path, "CREATE TABLE accounts (name TEXT, balance REAL)");
       return path;
     },
     "not a record of the suite", true},
    {"folderIsAFile",
     [](const RecordFolder& folder) {
       std::ofstream(folder.file("plain")) << "a file, not a folder";
       return folder.file("plain/results.sqlite3");
     },
     "cannot make the folder", false},
};

class RecordFault : public ::testing::TestWithParam<Fault> {};

// The game is kept aside where the folder takes a file, else not kept.
TEST_P(RecordFault, TheGameEndsAsBeforeWithOneLineAndTheFileUntouched) {
  RecordFolder folder;
  const std::string path = GetParam().make(folder);
  ASSERT_FALSE(path.empty());
  const std::string before = fileText(path);
  const Finished game = playGame(path);
  expectTheReport(game);
  EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
  const std::string said = GetParam().keptAside ? "the game is kept aside in " + asideOf(path) + " until the record " +
                                                      path + " can take it: "
                                                : "the game was not kept in " + path + ": ";
  EXPECT_NE(game.err.find(said), std::string::npos) << game.err;
  EXPECT_NE(game.err.find(GetParam().why), std::string::npos) << game.err;
  EXPECT_EQ(fileText(path), before);
  EXPECT_EQ(gamesIn(asideOf(path)), GetParam().keptAside ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// Polls until `sql` finds the file busy, as another program's lock makes it.
bool becomesBusy(const std::string& path, const char* sql) {
  for (int tries = 0; tries < 1500; ++tries) {
    sqlite3* probe = nullptr;
    sqlite3_open(path.c_str(), &probe);
    const int code = sqlite3_exec(probe, sql, nullptr, nullptr, nullptr);
    sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(probe);
    if (code == SQLITE_BUSY) return true;
    ::usleep(20000);
  }
  return false;
}

// The sqlite3 program holding a lock on the record until released, as an
// adult's query left open in a terminal does: writing (no one else may
// read or write) or reading (others may read, and one may wait to write).
class HeldBySqlite3 {
 public:
  enum class Hold { writing, reading };
  explicit HeldBySqlite3(const std::string& path, Hold hold = Hold::writing)
      : path_(path), hold_(hold), shell_(::popen(("sqlite3 '" + path + "' >/dev/null").c_str(), "w")) {
    if (!shell_) return;
    std::fputs(hold == Hold::writing ? "BEGIN EXCLUSIVE;\n" : "BEGIN; SELECT count(*) FROM sqlite_schema;\n", shell_);
    std::fflush(shell_);
  }
  ~HeldBySqlite3() { release(); }
  HeldBySqlite3(const HeldBySqlite3&) = delete;
  HeldBySqlite3& operator=(const HeldBySqlite3&) = delete;

  bool held() const {
    return shell_ && becomesBusy(path_, hold_ == Hold::writing ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE");
  }
  void release() {
    if (!shell_) return;
    std::fputs("ROLLBACK;\n.quit\n", shell_);
    ::pclose(shell_);
    shell_ = nullptr;
  }

 private:
  std::string path_;
  Hold hold_;
  std::FILE* shell_;
};

// Held for longer than the suite waits: the game goes into a small file
// beside the record, said once, and into the record at the next start or game.
TEST(RecordFault, ALockHeldPastTheTimeoutKeepsTheGameAsideUntilTheNextStartOrGame) {
  RecordFolder folder;
  const std::string path = keptOnce(folder);
  const auto keptAside = [&](const std::string& name) {
    HeldBySqlite3 sqlite3(path);
    if (!sqlite3.held()) return false;
    const Finished game = playGame(path, name);
    expectTheReport(game);
    EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
    EXPECT_NE(game.err.find("kept aside in " + asideOf(path) + " until the record " + path +
                            " can take it: database is locked"),
              std::string::npos)
        << game.err;
    return true;
  };
  if (!keptAside("Bo")) GTEST_SKIP() << "the sqlite3 program could not hold " << path;
  EXPECT_EQ(gamesIn(path), 1);
  EXPECT_EQ(gamesIn(asideOf(path)), 1);
  EXPECT_EQ(std::filesystem::status(asideOf(path)).permissions(), ownerOnly);

  // A start that plays nothing takes it in.
  const Finished start =
      run(std::string(SUITE_SIM) + " quorix --dir " + SHIPPED_DATA_DIR + " --record '" + path + "' --keys ''");
  EXPECT_EQ(start.status, 0) << start.err;
  EXPECT_EQ(start.err, "");
  EXPECT_EQ(namesIn(path), "Anne Bo\n");
  EXPECT_EQ(gamesIn(asideOf(path)), 0);

  // The next game takes in the one kept aside before it, in the order they were played.
  ASSERT_TRUE(keptAside("Cy"));
  const Finished next = playGame(path, "Di");
  expectTheReport(next);
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(namesIn(path), "Anne Bo Cy Di\n");
  EXPECT_EQ(gamesIn(asideOf(path)), 0);
  // Each game taken in brings its problems, under its number in the record.
  std::string problems;
  runCommand("sqlite3 '" + path +
                 "' 'SELECT group_concat(n) FROM (SELECT count(*) AS n FROM problems GROUP BY game ORDER BY game)'",
             &problems);
  EXPECT_EQ(problems, "2,3,3,3\n");
}

// Read-only, as root too: the file, or its folder, which takes no new file
// then (the journal SQLite writes beside the record), bound read-only over
// itself in a mount namespace of the game's own (and a user namespace, so that
// an ordinary user may), where no permission can be changed back.
TEST(RecordFault, AReadOnlyFileOrFolderNeverTouchesTheRecord) {
  for (const bool wholeFolder : {false, true}) {
    RecordFolder folder;
    const std::string path = keptOnce(folder);
    const std::string target = wholeFolder ? folder.path().string() : path;
    const std::string before = fileText(path);
    const Finished game =
        run("unshare -rm true 2>/dev/null || exit 77; unshare -rm sh -c '"
            "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" || exit 77; shift; exec \"$@\"' sh '" +
            target + "' " + gameCommand(path));
    if (game.status == 77) GTEST_SKIP() << "nothing can be mounted read-only here (unshare -rm, mount --bind)";
    expectTheReport(game);
    EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;
    // A folder that takes files keeps the game aside.
    EXPECT_NE(game.err.find(wholeFolder ? "not kept in " + path + ": " : "kept aside in " + asideOf(path)),
              std::string::npos)
        << game.err;
    EXPECT_EQ(fileText(path), before);
  }
}

// A disk with no room left: a small file system of its own, in a mount
// namespace of its own, so that it goes when the shell that made it ends (in
// a user namespace of its own too, so that an ordinary user may mount it).
TEST(RecordFault, AFullDiskCostsTheGameOnly) {
  RecordFolder folder;
  std::filesystem::create_directory(folder.path() / "disk");
  const std::string game = std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR +
                           " --record \"$1/results.sqlite3\" --keys \"nAnne{enter}Lee{enter}3310 5 12 \"";
  const Finished full =
      run("unshare -rm true 2>/dev/null || exit 77; unshare -rm sh -c '"
          "mount -t tmpfs -o size=64k tmpfs \"$1\" 2>/dev/null || exit 77; " +
          game + " >/dev/null 2>&1 || exit 3; cp \"$1/results.sqlite3\" \"$2\"; " +
          "dd if=/dev/zero of=\"$1/filler\" bs=1k 2>/dev/null; " + game +
          " --text; status=$?; "
          "cmp -s \"$1/results.sqlite3\" \"$2\" || echo \"the record changed\"; exit $status' "
          "sh '" +
          (folder.path() / "disk").string() + "' '" + folder.file("before.sqlite3") + "'");
  if (full.status == 77) GTEST_SKIP() << "no file system of its own can be mounted here (unshare -rm, mount -t tmpfs)";
  expectTheReport(full);
  EXPECT_EQ(full.out.find("the record changed"), std::string::npos);
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
  EXPECT_NE(full.err.find("database or disk is full"), std::string::npos) << full.err;
}

// --- the adult's command line ------------------------------------------------

std::string quorix(const RecordFolder& folder) { return "XDG_DATA_HOME='" + folder.path().string() + "' " + QUORIX; }

TEST(RecordCommands, JoinTwoNamesIntoOneChildAndUndoItWithoutTouchingTheGames) {
  RecordFolder folder;
  const std::string path = folder.file("arithmetic-suite/results.sqlite3");
  for (const auto& [first, last] : {std::pair{"Omar", "Azis"}, {"omar ", "AZIZ"}, {"Mia", "Berg"}})
    ASSERT_EQ(keepInRecord(path, sampleGame(first, last), std::time(nullptr)).problem(), "");
  const std::string games = rowsOf(path, "SELECT * FROM games");
  const auto children = [&] { return rowsOf(path, "SELECT name, joined_to FROM same_child"); };

  const Finished joined = run(quorix(folder) + " --same-child '  OMAR azis' 'Omar Aziz'");
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, "The games of \"  OMAR azis\" and \"Omar Aziz\" are one child's.\n");
  EXPECT_EQ(children(), "omar azis|omar aziz\n");
  const Finished csv = run(quorix(folder) + " --results=csv");
  EXPECT_NE(csv.out.find(",Omar,Azis,TAMBEL"), std::string::npos) << csv.out;
  // Both games carry the child as the name was last typed; Mia's none.
  std::istringstream lines(csv.out);
  std::vector<std::string> childCells;
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = 0;
    for (int comma = 0; comma < 4; ++comma) at = line.find(',', at) + 1;
    childCells.push_back(line.substr(at, line.find(',', at) - at));
  }
  EXPECT_EQ(childCells, (std::vector<std::string>{"child", "omar AZIZ", "omar AZIZ", ""})) << csv.out;

  // Joined already, or a name to itself in other capitals: said, nothing changed.
  const Finished again = run(quorix(folder) + " --same-child 'Omar Aziz' 'omar azis'");
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "quorix: cannot join the names: \"Omar Aziz\" and \"omar azis\" are one child already\n");

  const Finished separated = run(quorix(folder) + " --separate-child 'omar aziz'");
  EXPECT_EQ(separated.status, 0) << separated.err;
  EXPECT_EQ(children(), "");
  EXPECT_EQ(run(quorix(folder) + " --results=csv").out.find("omar AZIZ,omar"), std::string::npos);
  const Finished none = run(quorix(folder) + " --separate-child 'Omar Aziz'");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "quorix: cannot separate the name: \"Omar Aziz\" is joined to no other name\n");
  // The games themselves were never written.
  EXPECT_EQ(rowsOf(path, "SELECT * FROM games"), games);
}

// The last cell of each game's line of --results=csv: the device's name.
std::vector<std::string> deviceNameCells(const RecordFolder& folder) {
  const Finished csv = run(quorix(folder) + " --results=csv");
  std::vector<std::string> cells;
  std::istringstream lines(csv.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t quoted = line.size() > 1 && line.back() == '"' ? line.rfind(",\"", line.size() - 2) : line.npos;
    cells.push_back(line.substr((quoted != line.npos ? quoted : line.rfind(',')) + 1));
  }
  return cells;
}

TEST(RecordCommands, NameTheDeviceInEveryGameChangeAndClearIt) {
  RecordFolder folder;
  const std::string path = folder.file("arithmetic-suite/results.sqlite3");
  // Named before its first game: the name makes the record.
  const Finished named = run(quorix(folder) + " --device-name 'Tablet 3'");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, "The device's games carry the name \"Tablet 3\".\n");
  ASSERT_EQ(keepInRecord(path, sampleGame("Mia", "Berg"), std::time(nullptr)).problem(), "");
  EXPECT_EQ(deviceNameCells(folder), (std::vector<std::string>{"device_name", "Tablet 3"}));
  EXPECT_EQ(run(quorix(folder) + " --results").out.rfind("Device: Tablet 3\n", 0), 0u);

  // A new name is every game's, the earlier ones' too.
  ASSERT_EQ(keepInRecord(path, sampleGame("Leo", "Berg"), std::time(nullptr)).problem(), "");
  EXPECT_EQ(run(quorix(folder) + " --device-name='Computer room, 12'").status, 0);
  EXPECT_EQ(deviceNameCells(folder),
            (std::vector<std::string>{"device_name", "\"Computer room, 12\"", "\"Computer room, 12\""}));

  // Refused, said, and the name as it was; forty characters of any script are a name.
  const std::string tooLong(41, 'x');
  const struct {
    std::string name;
    std::string err;
  } refusals[] = {
      {"'" + tooLong + "'", "a device's name has at most 40 characters, and this one has 41"},
      {"\"$(printf 'Tablet\t3')\"", "a device's name cannot hold a control character (a tab, a new line or the like)"},
      {"\"$(printf 'Tablet\n3')\"", "a device's name cannot hold a control character (a tab, a new line or the like)"},
      {"\"$(printf 'Tablet \302\2333')\"",
       "a device's name cannot hold a control character (a tab, a new line or the like)"},
  };
  for (const auto& c : refusals) {
    const Finished refused = run(quorix(folder) + " --device-name " + c.name);
    EXPECT_EQ(refused.status, 1) << c.name;
    EXPECT_EQ(refused.err, "quorix: cannot name the device: " + c.err + "\n") << c.name;
  }
  EXPECT_EQ(deviceNameCells(folder).back(), "\"Computer room, 12\"");
  const std::string longest = "Salle 12 \u00e9\u00e9\u00e9\u00e9 " + std::string(26, 'z');
  EXPECT_EQ(run(quorix(folder) + " --device-name '" + longest + "'").status, 0);
  EXPECT_EQ(deviceNameCells(folder).back(), longest);

  // An empty name takes it away.
  const Finished cleared = run(quorix(folder) + " --device-name ''");
  EXPECT_EQ(cleared.status, 0) << cleared.err;
  EXPECT_EQ(cleared.out, "The device's games carry no name now.\n");
  EXPECT_EQ(deviceNameCells(folder), (std::vector<std::string>{"device_name", "", ""}));
  EXPECT_EQ(run(quorix(folder) + " --results").out.find("Device:"), std::string::npos);
}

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
  EXPECT_NE(csv.out.find(",'=Bo,\"O'Neil, \"\"Jr\"\"\",TAMBEL,4,Answers only,3,2,5,3,2,67,1,\r\n"), std::string::npos)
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
  EXPECT_EQ(gamesIn(path), 0);
  EXPECT_EQ(fileText(path).find("O'Neil"), std::string::npos) << "the erased pages are overwritten";
  EXPECT_EQ(run(quorix(folder) + " --results").out, "No games have been kept yet.\n");
  EXPECT_EQ(run(quorix(folder) + " --forget-results").out, "There was no record to erase.\n");
}

// sqlite3's .dump, the usual repair and backup, writes the tables but not the
// record's version: the rebuilt file is the same record.
TEST(RecordCommands, ARecordRebuiltFromItsDumpIsKnownByItsTables) {
  RecordFolder folder;
  const std::string old = folder.file("old.sqlite3");
  ASSERT_EQ(keepInRecord(old, sampleGame("Ava"), std::time(nullptr)).problem(), "");
  ASSERT_EQ(keepInRecord(old, sampleGame("Ben"), std::time(nullptr)).problem(), "");
  const std::string path = folder.file("arithmetic-suite/results.sqlite3");
  std::filesystem::create_directories(folder.path() / "arithmetic-suite");
  ASSERT_TRUE(runCommand("sqlite3 '" + old + "' .dump | sqlite3 '" + path + "'"));
  std::string version;
  runCommand("sqlite3 '" + path + "' 'PRAGMA user_version'", &version);
  ASSERT_EQ(version, "0\n") << "this sqlite3 keeps the version in its dump: nothing to recognise";

  const Finished table = run(quorix(folder) + " --results");
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("Ava Lee"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("Ben Lee"), std::string::npos) << table.out;

  const Finished game = playGame(path, "Cy");
  expectTheReport(game);
  EXPECT_EQ(game.err, "");
  EXPECT_EQ(namesIn(path), "Ava Ben Cy\n");
  std::string devices;
  runCommand("sqlite3 '" + path + "' 'SELECT count(DISTINCT device) FROM results'", &devices);
  EXPECT_EQ(devices, "1\n") << "the rebuilt record keeps its device";
}

// `command` in the shell, not waited for: what it prints into `out`, its status into `out`.status.
void startInBackground(const std::string& command, const std::string& out) {
  ASSERT_TRUE(runCommand("((" + command + ") >'" + out + "' 2>&1; echo $? >'" + out + ".status') </dev/null " +
                         ">/dev/null 2>&1 &"));
}

std::string whenEnded(const std::string& out) {
  for (int tries = 0; tries < 600 && fileText(out + ".status").empty(); ++tries) ::usleep(50000);
  return fileText(out) + "status " + fileText(out + ".status");
}

// A suite keeping a game while the adult erases the record: neither fails,
// nothing erased stays, and a game that comes after the erasing has begun
// is kept in the new record.
TEST(RecordCommands, ForgettingWhileAGameIsBeingKeptKeepsItInTheNewRecord) {
  using Hold = HeldBySqlite3::Hold;
  const struct {
    const char* name;
    Hold hold;
    bool gameFirst;
  } cases[] = {
      // The game waits to write, with the file open, when the erasing starts: it goes before or after it.
      {"gameWaitingFirst", Hold::writing, true},
      // The erasing has the write lock, waiting for a reader to finish, when the game ends: after it.
      {"erasingFirst", Hold::reading, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFolder folder;
    const std::string path = folder.file("arithmetic-suite/results.sqlite3");
    ASSERT_EQ(keepInRecord(path, sampleGame("Ava"), std::time(nullptr)).problem(), "");
    HeldBySqlite3 sqlite3(path, c.hold);
    if (!sqlite3.held()) GTEST_SKIP() << "the sqlite3 program could not hold " << path;
    const std::string game = std::string(SUITE_SIM) + " pivolen --dir " + SHIPPED_DATA_DIR + " --record '" + path +
                             "' --keys 'nBo{enter}Lee{enter}3310 5 12 '";
    const std::string gameOut = folder.file("game.out"), forgetOut = folder.file("forget.out");
    if (c.gameFirst) {
      startInBackground(game, gameOut);
      ::usleep(300000);  // the game ends and waits; were it slower, it would come after the erasing
      startInBackground(quorix(folder) + " --forget-results", forgetOut);
    } else {
      startInBackground(quorix(folder) + " --forget-results", forgetOut);
      ASSERT_TRUE(becomesBusy(path, "BEGIN IMMEDIATE")) << "the erasing never took the write lock";
      startInBackground(game, gameOut);
    }
    ::usleep(300000);
    sqlite3.release();
    EXPECT_EQ(whenEnded(gameOut), "status 0\n");
    EXPECT_EQ(whenEnded(forgetOut), "The record " + path + " is erased.\nstatus 0\n");
    const bool keptAfter = gamesIn(path) == 1;
    EXPECT_TRUE(keptAfter || c.gameFirst) << "the game came after the erasing began";
    EXPECT_EQ(namesIn(path), keptAfter ? "Bo\n" : "");
    EXPECT_EQ(fileText(path).find("Ava"), std::string::npos);
    const Finished next = playGame(path, "Cy");
    EXPECT_EQ(next.err, "");
    EXPECT_EQ(namesIn(path), keptAfter ? "Bo Cy\n" : "Cy\n");
  }
}

// Root reads any folder: without the capabilities that let it, as a user does not.
std::string asAUser(const std::string& command) {
  return (::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search -- " : "") + command;
}

// Each results command on a record it cannot read: status 1, one line, nothing else printed.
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
  const struct {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"corrupt", [](const std::string& path) { std::ofstream(path) << std::string(4096, 'x'); },
       "file is not a database"},
      {"negativeVersion",
       [](const std::string& path) {
         ASSERT_EQ(keepInRecord(path, sampleGame(), std::time(nullptr)).problem(), "");
         runSql(path, "PRAGMA user_version = -2147483647");
       },
       "record version -2147483647 is none"},
      {"newer",
       [](const std::string& path) {
         ASSERT_EQ(keepInRecord(path, sampleGame(), std::time(nullptr)).problem(), "");
         runSql(path, "PRAGMA user_version = 7");
       },
       "newer version of the suite (record version 7"},
      {"unreadableFolder",
       [](const std::string& path) {
         ASSERT_EQ(keepInRecord(path, sampleGame(), std::time(nullptr)).problem(), "");
         std::filesystem::permissions(std::filesystem::path(path).parent_path(), std::filesystem::perms::none);
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordFolder folder;
    const std::string path = folder.file("arithmetic-suite/results.sqlite3");
    std::filesystem::create_directories(folder.path() / "arithmetic-suite");
    c.make(path);
    const bool readable = runCommand(asAUser("test -r '" + path + "'"));
    if (std::string(c.name) == "unreadableFolder" && readable) {
      std::filesystem::permissions(folder.path() / "arithmetic-suite", std::filesystem::perms::owner_all);
      GTEST_SKIP() << "a folder of mode 0 can still be read here, even without root's capabilities";
    }
    for (const char* command : {" --results", " --results=csv", " --results-page page.html"}) {
      const Finished read = run("cd '" + folder.path().string() + "' && XDG_DATA_HOME='" + folder.path().string() +
                                "' " + asAUser(QUORIX) + command);
      EXPECT_EQ(read.status, 1) << command << read.err;
      EXPECT_EQ(read.out, "") << command;
      EXPECT_NE(read.err.find("quorix: cannot read the record " + path + ": "), std::string::npos) << read.err;
      EXPECT_NE(read.err.find(c.why), std::string::npos) << read.err;
      EXPECT_EQ(std::count(read.err.begin(), read.err.end(), '\n'), 1) << read.err;
    }
    std::filesystem::permissions(folder.path() / "arithmetic-suite", std::filesystem::perms::owner_all);
  }
}

// Whatever made the suite's folder (`mkdir -p` leaves it 0755) and an older
// record file (0644), a game leaves them its user's only; a folder of another
// name that a record is put in by hand keeps its own permissions.
TEST(RecordPrivacy, TheRecordIsItsUsersOnlyWhateverMadeItsFolder) {
  const auto everyoneReads = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                             std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                             std::filesystem::perms::others_exec;
  for (const std::string name : {"arithmetic-suite", "games-by-hand"}) {
    RecordFolder folder;
    const std::filesystem::path own = folder.path() / name;
    std::filesystem::create_directories(own);
    std::filesystem::permissions(own, everyoneReads);
    const std::string path = (own / "results.sqlite3").string();
    ASSERT_EQ(keepInRecord(path, sampleGame(), std::time(nullptr)).problem(), "");
    std::filesystem::permissions(path,
                                 ownerOnly | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    std::filesystem::permissions(own, everyoneReads);
    const Finished game = playGame(path);
    expectTheReport(game);
    EXPECT_EQ(std::filesystem::status(path).permissions(), ownerOnly) << name;
    EXPECT_EQ(std::filesystem::status(own).permissions(),
              name == "arithmetic-suite" ? std::filesystem::perms::owner_all : everyoneReads)
        << name;
  }
}

}  // namespace
}  // namespace suite::testing
