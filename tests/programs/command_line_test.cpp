// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace suite {
namespace {

// Pins down how a program's arguments are read: what parseCommandLine stores, which action it
// picks and the exact words it refuses with, and also the usage, help and version texts and the
// program that chooseProgram settles on. Most tests are tables, where a row holds the arguments
// and the expected result and a loop runs and compares each row. The parsed helper takes its
// vector by value so that a test can write the arguments as a braced list. No program is started;
// the functions are called directly.
CommandLine parsed(std::string_view program, std::vector<std::string_view> arguments) {
  return parseCommandLine(program, arguments);
}

TEST(CommandLineTest, ChoosesFullScreenSoundAndTheMenuFile) {
  const struct {
    std::vector<std::string_view> arguments;
    // Empty when neither --fullscreen nor --window is given, which is kept apart from false, the
    // answer to --window.
    std::optional<bool> fullScreen;
    bool mute;
    std::optional<std::string> menuFile;
  } cases[] = {
      {{}, std::nullopt, false, std::nullopt},
      {{"--fullscreen", "--mute"}, true, true, std::nullopt},
      // The later one counts, so that an alias with --fullscreen can be overridden.
      {{"--fullscreen", "--window"}, false, false, std::nullopt},
      {{"--window", "--fullscreen"}, true, false, std::nullopt},
      {{"--menu", "my menu.dat"}, std::nullopt, false, "my menu.dat"},
      {{"--mute", "--menu=/tmp/M.DAT", "--fullscreen"}, true, true, "/tmp/M.DAT"},
      {{"--menu", "--mute"}, std::nullopt, false, "--mute"},  // the value of --menu, whatever it looks like
      {{"--mute", "--"}, std::nullopt, true, std::nullopt},
  };
  for (const auto& c : cases) {
    // quorix is used here because it is the program that takes --menu;
    // RefusesWhatItDoesNotKnowNamingIt shows pivolen refusing it.
    const CommandLine line = parsed("quorix", c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    // The problem text is printed along with the arguments, so a row that is refused by mistake
    // says why.
    EXPECT_EQ(line.action, CommandLine::Action::run) << shown << ": " << line.problem;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(line.mute, c.mute) << shown;
    EXPECT_EQ(line.menuFile, c.menuFile) << shown;
  }
}

// Arguments are read from left to right. A --bogus after --help is never reached, so help wins; a
// --bogus before --help is refused first.
TEST(CommandLineTest, HelpAndVersionEndTheParseWhereTheyStand) {
  EXPECT_EQ(parsed("tambel", {"--mute", "--help", "--bogus"}).action, CommandLine::Action::help);
  EXPECT_EQ(parsed("quorix", {"--version"}).action, CommandLine::Action::version);
  EXPECT_EQ(parsed("pivosta", {"--bogus", "--help"}).action, CommandLine::Action::refuse);
}

TEST(CommandLineTest, TheRecordIsKeptUnlessToldAndItsActionsGoOneAtATime) {
  using Action = CommandLine::Action;
  using Format = CommandLine::ResultsFormat;
  const struct {
    std::vector<std::string_view> arguments;
    Action action;
    // True unless --no-record is given, also for the actions that show or forget the record.
    bool keepsRecord;
    Format format;
    std::string pageFile;
  } cases[] = {
      {{}, Action::run, true, Format::table, ""},
      {{"--no-record", "--mute"}, Action::run, false, Format::table, ""},
      {{"--results"}, Action::results, true, Format::table, ""},
      {{"--results=table"}, Action::results, true, Format::table, ""},
      {{"--results=csv"}, Action::results, true, Format::csv, ""},
      {{"--results=problems-csv"}, Action::results, true, Format::problemsCsv, ""},
      {{"--results-page", "my page.html"}, Action::resultsPage, true, Format::table, "my page.html"},
      {{"--results-page=/tmp/p.html"}, Action::resultsPage, true, Format::table, "/tmp/p.html"},
      {{"--show-results"}, Action::showResults, true, Format::table, ""},
      {{"--forget-results"}, Action::forgetResults, true, Format::table, ""},
  };
  for (const auto& c : cases) {
    // The accepted rows are parsed for tambel and the refused ones further down for quorix, so
    // these options are not tied to a single program.
    const CommandLine line = parsed("tambel", c.arguments);
    const std::string shown = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown << ": " << line.problem;
    EXPECT_EQ(line.keepsRecord, c.keepsRecord) << shown;
    EXPECT_EQ(line.resultsFormat, c.format) << shown;
    EXPECT_EQ(line.resultsPageFile, c.pageFile) << shown;
  }
  // One text serves for each clash between two of these actions, whichever two they are and in
  // whichever order. An action added to the parser's list has to be added here as well.
  const std::string oneAtATime =
      "--results, --results-page, --show-results, --forget-results, --same-child, --separate-child, "
      "--device-name and --hub-status go one at a time";
  // An empty value counts as a missing one, as --results-page= and the empty second name of
  // --same-child show. An option that takes no value refuses one after an equals sign, and
  // --separate-child wants its name as the next argument, not after an equals sign.
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;
  } refusals[] = {
      {{"--results=xml"}, "--results takes csv, problems-csv or table, not 'xml'"},
      {{"--results-page"}, "--results-page needs the name of the file to write"},
      {{"--results-page="}, "--results-page needs the name of the file to write"},
      {{"--forget-results=yes"}, "option '--forget-results' takes no value"},
      {{"--no-record=1"}, "option '--no-record' takes no value"},
      {{"--results", "--forget-results"}, oneAtATime},
      {{"--show-results", "--results-page", "x"}, oneAtATime},
      {{"--same-child", "Omar Azis"},
       "--same-child needs two names, each in quotes: --same-child \"Omar Azis\" \"Omar Aziz\""},
      {{"--same-child", "Omar Azis", ""},
       "--same-child needs two names, each in quotes: --same-child \"Omar Azis\" \"Omar Aziz\""},
      {{"--separate-child"}, "--separate-child needs a name in quotes: --separate-child \"Omar Azis\""},
      {{"--separate-child=Omar"}, "option '--separate-child' takes its names after it"},
      {{"--results", "--separate-child", "Omar"}, oneAtATime},
      {{"--device-name"},
       "--device-name needs a name in quotes, as in --device-name \"Tablet 3\" (\"\" takes it away)"},
      {{"--device-name", "Tablet 3", "--results"}, oneAtATime},
      {{"--hub-status", "--results"}, oneAtATime},
      {{"--hub-status=now"}, "option '--hub-status' takes no value"},
  };
  for (const auto& c : refusals) {
    const CommandLine line = parsed("quorix", c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::refuse) << ::testing::PrintToString(c.arguments);
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table too.
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLineTest, AClassHubIsJoinedWithItsAddressAndCodeTogether) {
  // Mixes both ways of giving a value, --hub with a separate argument and --join with an equals
  // sign, and puts another option first to show that joining leaves it in force. The action stays
  // run: joining is something the program does as it opens, not an action in place of it.
  const CommandLine joining =
      parsed("tambel", {"--mute", "--hub", "https://hub.school:8443", "--join=abcd-efgh", "--hub-ca", "ca.pem"});
  EXPECT_EQ(joining.action, CommandLine::Action::run) << joining.problem;
  // Asserted, not expected, because the lines after it look inside the optional.
  ASSERT_TRUE(joining.hubJoin);
  EXPECT_EQ(joining.hubJoin->url, "https://hub.school:8443");
  // The code keeps the case it was typed in; it is not turned into the capitals that the messages
  // use.
  EXPECT_EQ(joining.hubJoin->code, "abcd-efgh");
  EXPECT_EQ(joining.hubJoin->caFile, "ca.pem");
  EXPECT_TRUE(joining.mute);
  // Without the hub's options the optional stays empty, which is how a plain start is told from
  // one that joins.
  EXPECT_FALSE(parsed("quorix", {"--mute"}).hubJoin);
  EXPECT_EQ(parsed("quorix", {"--hub-status"}).action, CommandLine::Action::hubStatus);

  // The address and the code need each other, and --hub-ca needs the address. With both in place,
  // joining is still refused next to --no-record, which would leave no games to send, and next to
  // an action such as --results, which would not open the suite.
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;
  } refusals[] = {
      {{"--hub", "http://hub"}, "--hub needs --join CODE, the join code the hub printed for the class"},
      {{"--join", "ABCD-EFGH"}, "--join needs --hub URL, the address of the class's hub"},
      {{"--hub-ca", "ca.pem"}, "--hub-ca needs --hub URL, the address of the class's hub"},
      {{"--hub"}, "--hub needs the hub's address, as in http://hub.school:8080"},
      {{"--hub", "http://a", "--join", ""}, "--join needs the class's join code, as in ABCD-EFGH"},
      {{"--hub", "http://a", "--hub", "http://b", "--join", "X"}, "--hub is given twice"},
      {{"--hub", "http://a", "--join", "X", "--no-record"},
       "--hub sends the record's games to the class; it does not go with --no-record"},
      {{"--hub", "http://a", "--join", "X", "--results"},
       "--hub joins a class and opens the suite; it does not go with the record's actions"},
  };
  for (const auto& c : refusals) {
    const CommandLine line = parsed("quorix", c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::refuse) << ::testing::PrintToString(c.arguments);
    // The arguments are printed with a mismatch because several rows are refused for nearly the
    // same reason.
    EXPECT_EQ(line.problem, c.problem) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLineTest, JoiningAndSeparatingChildrenTakeTheirNamesAsTyped) {
  // The leading blank, the double blank and the small letters all have to survive, so the parser
  // must not tidy names.
  const CommandLine joined = parsed("quorix", {"--same-child", " omar  azis", "Omar Aziz"});
  EXPECT_EQ(joined.action, CommandLine::Action::sameChild) << joined.problem;
  EXPECT_EQ(joined.childNames, (std::vector<std::string>{" omar  azis", "Omar Aziz"}));
  // The argument after --separate-child is its name even when it looks like an option, so --mute
  // lands in childNames and is not read as a switch. The value of --menu is treated the same way.
  const CommandLine separated = parsed("tamsik", {"--separate-child", "--mute"});
  EXPECT_EQ(separated.action, CommandLine::Action::separateChild) << separated.problem;
  EXPECT_EQ(separated.childNames, (std::vector<std::string>{"--mute"}));
}

// Something that starts with a dash and is not known is an unknown option, while a lone dash, an
// empty string or a plain word is an unexpected argument. After -- even --mute is a plain
// argument, and so it is refused. The program is part of the row because the answer to --menu
// depends on it.
TEST(CommandLineTest, RefusesWhatItDoesNotKnowNamingIt) {
  const struct {
    std::string_view program;
    std::vector<std::string_view> arguments;
    std::string problem;
  } cases[] = {
      {"quorix", {"--bogus"}, "unknown option '--bogus'"},
      {"quorix", {"-f"}, "unknown option '-f'"},
      {"quorix", {"MENU.DAT"}, "unexpected argument 'MENU.DAT'"},
      {"quorix", {"-"}, "unexpected argument '-'"},
      {"quorix", {""}, "unexpected argument ''"},
      {"quorix", {"--", "--mute"}, "unexpected argument '--mute'"},
      {"quorix", {"--mute=yes"}, "option '--mute' takes no value"},
      {"quorix", {"--menu"}, "--menu needs the name of a menu file"},
      {"quorix", {"--menu="}, "--menu needs the name of a menu file"},
      {"quorix", {"--menu", "a", "--menu", "b"}, "--menu is given twice"},
      // Only the menu reads a menu file.
      {"pivolen", {"--menu", "a"}, "unknown option '--menu'"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parsed(c.program, c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::refuse) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLineTest, TheUsageOffersTheMenuFileOnlyToTheMenu) {
  // The test looks for pieces of the usage and help texts, so the rest of their wording can change
  // freely. The version line is compared whole, with its closing newline.
  EXPECT_NE(usageText("quorix").find("[--menu FILE]"), std::string::npos);
  EXPECT_EQ(usageText("tamsik").find("--menu"), std::string::npos);
  EXPECT_EQ(helpText("tamsik").find("--menu"), std::string::npos);
  EXPECT_NE(helpText("tamsik").find("Ctrl+Q"), std::string::npos);
  EXPECT_EQ(versionText("pivolen", "1.2.3"), "pivolen (arithmetic suite) 1.2.3\n");
}

TEST(CommandLineTest, TheNameStartedByOrTheFirstArgumentChoosesTheProgram) {
  const struct {
    std::string_view startedAs;
    std::vector<std::string_view> arguments;
    std::string_view program;
    // What is left for parseCommandLine. The first argument is taken off only when it chose the
    // program: TamSik goes, but nosuch stays with quorix, whose parser then refuses it as an
    // unexpected argument.
    std::vector<std::string_view> left;
  } cases[] = {
      {"/usr/bin/tambel", {"--mute"}, "tambel", {"--mute"}},
      {"PIVOSTA", {}, "pivosta", {}},
      // A link's name wins: its first argument is an argument of that program.
      {"./pivolen", {"tamsik"}, "pivolen", {"tamsik"}},
      {"/usr/bin/arithmetic-suite", {"TamSik", "--mute"}, "tamsik", {"--mute"}},
      {"arithmetic-suite", {"--version"}, "quorix", {"--version"}},
      {"arithmetic-suite", {"nosuch"}, "quorix", {"nosuch"}},
      {"", {}, "quorix", {}},
      // Only the last part of the path is the name.
      {"/opt/quorix/arithmetic-suite", {}, "quorix", {}},
      {"/opt/tambel/arithmetic-suite", {}, "quorix", {}},
  };
  for (const auto& c : cases) {
    // Capitals make no difference, in the name started by or in the first argument: PIVOSTA gives
    // pivosta and TamSik gives tamsik. When neither names a program, or the name is empty, the
    // choice falls on quorix.
    const ChosenProgram chosen = chooseProgram(c.startedAs, c.arguments);
    EXPECT_EQ(chosen.name, c.program) << c.startedAs;
    // Copied into a vector so that the arguments left can be compared with the row's as a whole,
    // their order included.
    EXPECT_EQ(std::vector<std::string_view>(chosen.arguments.begin(), chosen.arguments.end()), c.left) << c.startedAs;
  }
}

}  // namespace
}  // namespace suite
