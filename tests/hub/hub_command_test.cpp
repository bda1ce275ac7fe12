// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's command line, the real program: its grammar, what each command
// prints, and its exit statuses (2 a bad command line, 1 a failure).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "record/record_formats.h"
#include "tests/hub/hub_shapes.h"
#include "tests/hub/hub_store_fixture.h"
#include "tests/support/program_run.h"

namespace suite::testing {
namespace {

// The variables that choose the state folder, unset unless a test sets them.
const std::vector<std::string> stateVariables = {"STATE_DIRECTORY", "XDG_STATE_HOME"};

// Runs the hub program itself with these arguments. Each state variable the test does not set is
// removed from the environment, so a value in the tester's own shell cannot send the run to
// another store. HOME is not among them and is passed on unless the test gives one.
ProgramRun hub(const std::vector<std::string>& arguments,
               const std::vector<std::pair<std::string, std::string>>& environment = {}) {
  std::vector<std::string> argv = {HUB};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> unset;
  for (const std::string& name : stateVariables)
    if (std::none_of(environment.begin(), environment.end(), [&](const auto& set) { return set.first == name; }))
      unset.push_back(name);
  return runProgram(argv, environment, unset);
}

// The text shown when a check fails: the status and both outputs, so the hub's own reason can be
// read in the test's report.
std::string said(const ProgramRun& run) { return "status " + std::to_string(run.status) + "\n" + run.out + run.errors; }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets a new fixture object and with it a state path of its own, so class numbers start
// at 1 in every test and no test sees another's classes.
class HubCommandTest : public ::testing::Test {
 protected:
  // Puts the store option in front of the command. A test that names its store some other way must
  // call hub() directly, because a second --state, or a --database beside it, is refused.
  ProgramRun inState(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--state", state_});
    return hub(arguments);
  }
  // The class's number, from what `class add` printed.
  std::string addClass(const std::string& name) {
    const ProgramRun run = inState({"class", "add", name});
    // Only the first line holds the number; the join code and the read token follow it.
    const std::string first = run.out.substr(0, run.out.find('\n'));
    EXPECT_EQ(first.rfind("class: ", 0), 0u) << said(run);
    // "class: 1" gives "1". The start is capped at the line's length because substr throws when it
    // begins past the end, and a failed command may have printed nothing.
    return first.substr(std::min(first.size(), std::string("class: ").size()));
  }

  // Must stay declared before state_, whose initial value is made from it; members are set up in
  // the order they are declared.
  RecordFolder folder_;
  std::string state_ = folder_.file("state");
};

// A bad command line must leave standard output empty, so that a script reading it never takes the
// usage text for a result. Some problems are given only up to the point that matters, since the
// check looks for them within the error text. Note that -1 is taken for an option while 0 gets as
// far as the check of the class number.
TEST_F(HubCommandTest, RefusesABadCommandLineWithStatusTwoAndTheUsage) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{}, "name a command"},
      {{"bogus"}, "unknown command bogus"},
      {{"class"}, "unknown command class"},
      {{"class", "remove", "1"}, "unknown command class remove"},
      {{"class", "list", "--bogus"}, "unknown option --bogus"},
      {{"class", "add"}, "class add takes NAME"},
      {{"class", "add", "a", "b"}, "class add takes NAME: too many given"},
      {{"class", "list", "extra"}, "class list takes no arguments: too many given"},
      {{"class", "join-code", "two"}, "class join-code: CLASS is a class's number, as `class list` shows it, not two"},
      {{"device", "list", "-1"}, "unknown option -1"},
      {{"device", "list", "0"}, "device list: CLASS is a class's number"},
      {{"device", "revoke", "1"}, "device revoke takes CLASS DEVICE"},
      {{"class", "list", "--problems"}, "--problems belongs to export"},
      {{"class", "list", "--state"}, "--state needs a value"},
      {{"--state", "a", "class", "list", "--state", "b"}, "--state is given twice"},
      {{"--state", "a", "--database", "sqlite:b", "class", "list"}, "--state and --database both name the store"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = hub(c.arguments);
    EXPECT_EQ(run.status, 2) << said(run);
    EXPECT_TRUE(contains(run.errors, "arithmetic-suite-hub: " + c.problem)) << said(run);
    EXPECT_TRUE(contains(run.errors, "usage: arithmetic-suite-hub [--state DIR | --database URL] COMMAND"))
        << said(run);
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(HubCommandTest, ShowsItsHelpAndVersion) {
  // --help wins over a complete command: the help comes out on standard output with status 0,
  // although no store was named.
  const ProgramRun help = hub({"class", "list", "--help"});
  EXPECT_EQ(help.status, 0) << said(help);
  for (const char* line : {"usage: arithmetic-suite-hub", "class add NAME", "export CLASS [--problems]", "serve ["})
    EXPECT_TRUE(contains(help.out, line)) << line << "\n" << help.out;
  const ProgramRun version = hub({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(shapedAs(version.out, "arithmetic-suite-hub 9.9.9\n")) << version.out;
}

TEST_F(HubCommandTest, AddsAClassAndPrintsItsNumberCodeAndReadToken) {
  const ProgramRun run = inState({"class", "add", "Class 2B"});
  EXPECT_EQ(run.status, 0) << said(run);
  const std::vector<std::string> lines = pieces(run.out, '\n');
  // The count is asserted before the lines are indexed, so a short output ends the test instead of
  // reading past the vector.
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_EQ(lines[0], "class: 1");
  EXPECT_EQ(lines[1].substr(0, 11), "join code: ");
  EXPECT_TRUE(shapedAsJoinCode(lines[1].substr(11))) << lines[1];
  EXPECT_TRUE(shapedAs(lines[2], "read token: " + tokenShape)) << lines[2];
  EXPECT_EQ(run.out.back(), '\n');
  EXPECT_EQ(run.errors, "");
}

// All three runs must reach the same store, which the numbers 1, 2 and 3 in the list prove. The
// third names by URL the very file that --state keeps in its folder, hub.sqlite3, and puts the
// option between the words of the command.
TEST_F(HubCommandTest, TakesTheStoreBeforeOrAfterTheCommand) {
  EXPECT_EQ(hub({"--state", state_, "class", "add", "Before"}).status, 0);
  EXPECT_EQ(hub({"class", "add", "After", "--state", state_}).status, 0);
  EXPECT_EQ(hub({"class", "add", "--database", "sqlite:" + state_ + "/hub.sqlite3", "Between"}).status, 0);
  const ProgramRun list = hub({"class", "list", "--state", state_});
  EXPECT_EQ(list.status, 0) << said(list);
  const std::vector<std::string> lines = pieces(list.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << list.out;
  EXPECT_EQ(lines[0], "CLASS\tNAME\tCREATED\tDEVICES\tGAMES\tJOIN CODE UNTIL");
  const std::vector<std::string> first = pieces(lines[1], '\t');
  ASSERT_EQ(first.size(), 6u) << lines[1];
  // Cells 3 and 4 are the counts of devices and games, both 0 for a new class. The two times
  // differ from run to run, so they are checked by shape.
  EXPECT_EQ(first[0] + " " + first[1] + " " + first[3] + " " + first[4], "1 Before 0 0");
  EXPECT_TRUE(shapedAs(first[2], utcTimeShape) && shapedAs(first[5], utcTimeShape)) << lines[1];
  EXPECT_EQ(lines[2].substr(0, 8), "2\tAfter\t");
  EXPECT_EQ(lines[3].substr(0, 10), "3\tBetween\t");
  // A class's name that begins with a dash comes after --.
  EXPECT_EQ(inState({"class", "add", "--", "-dash"}).status, 0);
}

TEST_F(HubCommandTest, KeepsItsStoreInTheStateFolderTheEnvironmentNames) {
  // The order of choice: STATE_DIRECTORY is used as it stands and beats XDG_STATE_HOME, which gets
  // a subfolder named after the program. A relative XDG_STATE_HOME is passed over in favour of
  // .local/state under HOME.
  const struct {
    std::vector<std::pair<std::string, std::string>> environment;
    std::string folder;
  } cases[] = {
      {{{"STATE_DIRECTORY", folder_.file("service")}, {"XDG_STATE_HOME", folder_.file("xdg")}},
       folder_.file("service")},
      {{{"XDG_STATE_HOME", folder_.file("xdg")}, {"HOME", folder_.file("home")}},
       folder_.file("xdg") + "/arithmetic-suite-hub"},
      {{{"XDG_STATE_HOME", "relative"}, {"HOME", folder_.file("home")}},
       folder_.file("home") + "/.local/state/arithmetic-suite-hub"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = hub({"class", "add", "Class"}, c.environment);
    EXPECT_EQ(run.status, 0) << said(run);
    struct stat info {};
    ASSERT_EQ(::stat((c.folder + "/hub.sqlite3").c_str(), &info), 0) << c.folder;
    // The mask keeps the permission bits together with the set-id and sticky bits and drops the
    // file type, so the mode must match exactly: the owner alone may read and write the file, and
    // alone may enter its folder.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    ASSERT_EQ(::stat(c.folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u) << c.folder;
  }
  // Calls runProgram itself because hub() would leave HOME in place. With all three variables gone
  // there is no folder to fall back on, which counts as a failure, status 1, and not as a bad
  // command line.
  const ProgramRun nowhere = runProgram({HUB, "class", "list"}, {}, {"STATE_DIRECTORY", "XDG_STATE_HOME", "HOME"});
  EXPECT_EQ(nowhere.status, 1) << said(nowhere);
  EXPECT_TRUE(contains(nowhere.errors, "give --state DIR")) << said(nowhere);
}

TEST_F(HubCommandTest, RenewsAndClosesJoinCodesAndListsAndRevokesDevices) {
  const std::string id = addClass("Class 2B");
  const ProgramRun renewed = inState({"class", "join-code", id});
  EXPECT_EQ(renewed.status, 0) << said(renewed);
  // The 21 characters are 11 for "join code: ", 9 for the code and 1 for the newline.
  EXPECT_TRUE(renewed.out.size() == 21 && renewed.out.rfind("join code: ", 0) == 0 &&
              shapedAsJoinCode(renewed.out.substr(11, 9)) && renewed.out.back() == '\n')
      << renewed.out;
  const ProgramRun closed = inState({"class", "close-join", id});
  EXPECT_EQ(closed.status, 0) << said(closed);
  // The join code's time is the last column, so the word stands between a tab and the end of the
  // line.
  EXPECT_TRUE(contains(inState({"class", "list"}).out, "\tclosed\n"));

  // A device the store let in, as the server would.
  {
    // The block closes this store before the hub program is run on the same file again.
    Outcome<std::unique_ptr<hub::Store>> store = hub::openStore("sqlite:" + state_ + "/hub.sqlite3");
    ASSERT_TRUE(store);
    // Joining was closed just above, so a fresh code is needed before a device can be let in.
    const Outcome<std::string> code = (*store)->newJoinCode(std::stoll(id), std::time(nullptr));
    ASSERT_TRUE(code);
    ASSERT_TRUE((*store)->join(*code, deviceA, "Tablet\x1b[2J 3", std::time(nullptr)));
  }
  const ProgramRun devices = inState({"device", "list", id});
  EXPECT_EQ(devices.status, 0) << said(devices);
  const std::vector<std::string> lines = pieces(devices.out, '\n');
  ASSERT_EQ(lines.size(), 2u) << devices.out;
  EXPECT_EQ(lines[0], "DEVICE\tNAME\tJOINED\tLAST SYNC\tGAMES\tSTATE");
  const std::vector<std::string> cells = pieces(lines[1], '\t');
  ASSERT_EQ(cells.size(), 6u) << lines[1];
  // The escape character in the device's name comes out as a question mark while the rest of the
  // name is kept. The device has joined but sent nothing, hence "never" and 0 games.
  EXPECT_EQ(cells[0] + "|" + cells[1] + "|" + cells[3] + "|" + cells[4] + "|" + cells[5],
            deviceA + "|Tablet?[2J 3|never|0|member")
      << "a name that would move the terminal's cursor is shown safely";
  EXPECT_TRUE(shapedAs(cells[2], utcTimeShape)) << cells[2];
  const ProgramRun revoked = inState({"device", "revoke", id, deviceA});
  EXPECT_EQ(revoked.status, 0) << said(revoked);
  EXPECT_TRUE(contains(inState({"device", "list", id}).out, "\trevoked\n"));
}

TEST_F(HubCommandTest, FailsWithStatusOneAndTheReason) {
  // Makes class 1, so that the revoke case fails for its unknown device and not for a missing
  // class. Class 9 stays absent for the other cases.
  addClass("Class 2B");
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"export", "9"}, "there is no class 9 (`class list` shows the classes)"},
      {{"class", "join-code", "9"}, "there is no class 9"},
      {{"device", "list", "9"}, "there is no class 9"},
      {{"device", "revoke", "1", deviceB}, "class 1 has no device " + deviceB},
      {{"class", "add", " "}, "a class needs a name"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = inState(c.arguments);
    EXPECT_EQ(run.status, 1) << said(run);
    EXPECT_TRUE(contains(run.errors, "arithmetic-suite-hub: " + c.problem)) << said(run);
  }
  // The command line is well formed and only the store cannot be opened, so the status is 1 and
  // not 2.
  const ProgramRun unknown = hub({"--database", "mysql://school", "class", "list"});
  EXPECT_EQ(unknown.status, 1) << said(unknown);
  EXPECT_TRUE(contains(unknown.errors, "arithmetic-suite-hub: cannot open the store: ")) << said(unknown);
}

TEST_F(HubCommandTest, ExportsTheClassAsTheRecordsCsvs) {
  const std::string id = addClass("Class 2B");
  // The second player's name holds a comma, quotes and a letter outside ASCII, the characters most
  // likely to be spoiled on the way through the store and into a CSV.
  const std::vector<KeptGame> played = {sampleGame(deviceA, 1), sampleGame(deviceA, 2, "Zoë, \"Z\"")};
  {
    Outcome<std::unique_ptr<hub::Store>> store = hub::openStore("sqlite:" + state_ + "/hub.sqlite3");
    ASSERT_TRUE(store);
    const Outcome<std::string> code = (*store)->newJoinCode(std::stoll(id), std::time(nullptr));
    ASSERT_TRUE(code);
    // Games are kept for a device, so one has to join first; the token it receives is then used to
    // look it up. Its id is the one the sample games carry.
    const Outcome<hub::Joined> joined = (*store)->join(*code, deviceA, "", std::time(nullptr));
    ASSERT_TRUE(joined);
    (*store)->keepGames(*(*store)->deviceByToken(joined->token), played, std::time(nullptr));
  }
  const ProgramRun games = inState({"export", id});
  EXPECT_EQ(games.status, 0) << said(games);
  // The export must match, byte for byte and in the same order, what the record's own writer makes
  // of the games that went in.
  EXPECT_EQ(games.out, recordCsv(played));
  // The same class again with the option ahead of its number and the store at the end, which now
  // gives the problems' table.
  const ProgramRun problems = hub({"export", "--problems", id, "--state", state_});
  EXPECT_EQ(problems.status, 0) << said(problems);
  EXPECT_EQ(problems.out, problemsCsv(played));
}

// Needs no state folder, so it does without the fixture: the URL alone names the store.
TEST(HubCommandOnPostgresql, WorksOnTheDatabaseTheUrlNames) {
  std::unique_ptr<PrivatePostgresql> cluster;
  SUITE_NEED_POSTGRESQL(cluster);
  const ProgramRun added = hub({"--database", cluster->url(), "class", "add", "Class 2B"});
  EXPECT_EQ(added.status, 0) << said(added);
  const ProgramRun list = hub({"class", "list", "--database", cluster->url()});
  EXPECT_EQ(list.status, 0) << said(list);
  // The newline in front ties the 1 to the start of a row, so a 1 elsewhere in the list cannot
  // match.
  EXPECT_TRUE(contains(list.out, "\n1\tClass 2B\t")) << list.out;
  // Stopped only after the list has worked, so the failure that follows comes from the lost server
  // and not from a wrong URL.
  cluster->stop();
  const ProgramRun gone = hub({"class", "list", "--database", cluster->url()});
  EXPECT_EQ(gone.status, 1) << said(gone);
  EXPECT_TRUE(contains(gone.errors, "cannot reach the hub's PostgreSQL database")) << said(gone);
}

}  // namespace
}  // namespace suite::testing
