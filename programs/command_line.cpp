// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/command_line.h"

#include "base/catalogue.h"
#include "base/language_choice.h"
#include "base/utf8.h"
#include "programs/suite.h"

namespace suite {

namespace {

// Turns the words of a start into a program name, a spoken language and a CommandLine value, and
// writes the usage, help and version texts. The words are read in three steps: chooseProgram takes
// off the program's name, chooseLanguage looks only for --language and switches the language, and
// parseCommandLine then reads every option, so that its messages come out in the language chosen.
// Nothing here prints or ends the process: a mistake comes back as a value whose action is refuse,
// with the message in problem. Both loops over the options step past a value through optionValue,
// which keeps them agreeing on which words are values.
bool isMenu(std::string_view program) { return program == "quorix"; }

// Starts from the defaults, so whatever was read before is dropped: "--mute --help" gives help
// with mute still false.
CommandLine only(CommandLine::Action action) {
  CommandLine line;
  line.action = action;
  return line;
}

// The line is built afresh, so a refusal carries its message and no half-read options.
CommandLine refused(std::string problem) {
  CommandLine line = only(CommandLine::Action::refuse);
  line.problem = std::move(problem);
  return line;
}

// Names the eight options that claim the action through recordAction below; another one guarded
// that way belongs in this list too.
std::string oneRecordAction() {
  return std::string(
      trUtf8("--results, --results-page, --show-results, --forget-results, --same-child, "
             "--separate-child, --device-name and --hub-status go one at a time"));
}

// The value of an option given as --option=VALUE or as --option VALUE.
std::string_view optionValue(std::span<const std::string_view> arguments, std::size_t& i) {
  // The index is the caller's own: when the value is the next word, it moves onto that word, and
  // the caller's ++i then steps past it.
  const std::string_view argument = arguments[i];
  // Only the first '=' splits, so "--menu=a=b" gives "a=b". "--menu=" gives an empty value and
  // leaves the next word alone.
  if (const std::size_t equals = argument.find('='); equals != std::string_view::npos)
    return argument.substr(equals + 1);
  // The next word is taken whatever it looks like, as getopt does for an option that requires a
  // value.
  if (i + 1 < arguments.size()) return arguments[++i];
  // Empty stands both for a value that is missing and for one given as "". An option for which ""
  // has a meaning of its own, as --device-name, cannot use this function.
  return {};
}

// The join's three options belong together; the reason when they do not fit.
std::optional<std::string> hubJoinProblem(const CommandLine& line, const std::optional<std::string>& hub,
                                          const std::optional<std::string>& join,
                                          const std::optional<std::string>& ca) {
  // Runs after the whole line is read, so the order of the options on it does not matter. No hub
  // option at all is the usual case and fits.
  if (!hub && !join && !ca) return std::nullopt;
  // At least one of the other two is set here; with both given, the message names --join.
  if (!hub) {
    // TRANSLATORS: {1} is --join or --hub-ca.
    return filled(trUtf8("{1} needs --hub URL, the address of the class's hub"), {join ? "--join" : "--hub-ca"});
  }
  if (!join) return std::string(trUtf8("--hub needs --join CODE, the join code the hub printed for the class"));
  if (!line.keepsRecord)
    return std::string(trUtf8("--hub sends the record's games to the class; it does not go with --no-record"));
  if (line.action != CommandLine::Action::run)
    return std::string(trUtf8("--hub joins a class and opens the suite; it does not go with the record's actions"));
  // Getting here with a hub means that a join code is there as well, which parseCommandLine relies
  // on.
  return std::nullopt;
}

}  // namespace

ChosenProgram chooseProgram(std::string_view startedAs, std::span<const std::string_view> arguments) {
  // A start by path counts by its last part: "/usr/bin/tambel" is looked up as "tambel".
  const std::size_t slash = startedAs.rfind('/');
  // The name of the start wins over the first argument, and the arguments stay whole. Started as
  // quorix with the word tambel, the menu is chosen and the parse refuses tambel as an unexpected
  // argument.
  if (const ProgramEntry* entry = findProgram(startedAs.substr(slash == std::string_view::npos ? 0 : slash + 1)))
    return {entry->name, arguments};
  if (!arguments.empty()) {
    // "arithmetic-suite tambel --mute" gives tambel with only --mute left. The name is the entry's
    // own spelling, not the one typed, because isMenu compares it exactly. The span still points
    // into the caller's arguments, which must outlive the result.
    if (const ProgramEntry* entry = findProgram(arguments.front())) return {entry->name, arguments.subspan(1)};
  }
  // A first word that names no program is kept among the arguments, so the parse refuses it
  // instead of the menu opening without a word.
  return {"quorix", arguments};
}

// Each branch takes its option's values by moving i and then continues, and the first mistake ends
// the reading. The checks that need several options together wait until after the loop.
CommandLine parseCommandLine(std::string_view program, std::span<const std::string_view> arguments) {
  CommandLine line;
  // The record's actions do one thing and end: one of them at a time.
  const auto recordAction = [&line](CommandLine::Action action) {
    // Any action but run means that one was claimed before, so the same option twice is refused as
    // well, as in "--results --results=csv".
    if (line.action != CommandLine::Action::run) return false;
    line.action = action;
    return true;
  };
  // Kept apart from the line until the end, since the three may come in any order and only
  // together make a HubJoin.
  std::optional<std::string> hub, join, hubCa;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The programs take no plain arguments, so every word that is not an option is refused: an
    // empty one, a lone "-", and whatever follows "--".
    if (optionsEnded || argument.empty() || argument == "-" || !argument.starts_with("-"))
      return refused(filled(trUtf8("unexpected argument '{1}'"), {argument}));
    if (argument == "--") {
      // The test above comes first, so a second "--" is refused like any other word after the
      // first.
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = argument.find('=');
    // Without an '=' the position is npos, and substr then gives the whole argument.
    const std::string_view name = argument.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    // For a lesson this test fails and --menu falls through to the unknown options below, in line
    // with the usage text, which shows it for the menu only.
    if (name == "--menu" && isMenu(program)) {
      if (line.menuFile) return refused(std::string(trUtf8("--menu is given twice")));
      const std::string_view file = optionValue(arguments, i);
      if (file.empty()) return refused(std::string(trUtf8("--menu needs the name of a menu file")));
      line.menuFile = std::string(file);
      continue;
    }
    if (name == "--hub" || name == "--join" || name == "--hub-ca") {
      // A reference to whichever of the three is meant, so the checks for a repeat and for an
      // empty value are written once.
      std::optional<std::string>& value = name == "--hub" ? hub : name == "--join" ? join : hubCa;
      // TRANSLATORS: {1} is --hub, --join or --hub-ca.
      if (value) return refused(filled(trUtf8("{1} is given twice"), {name}));
      // Being set, even to an empty string, is what marks the option as given; the empty string
      // itself is refused next.
      value = std::string(optionValue(arguments, i));
      if (value->empty())
        return refused(std::string(name == "--hub"
                                       ? trUtf8("--hub needs the hub's address, as in http://hub.school:8080")
                                   : name == "--join" ? trUtf8("--join needs the class's join code, as in ABCD-EFGH")
                                                      : trUtf8("--hub-ca needs the certificate file of the school's "
                                                               "certificate authority")));
      continue;
    }
    if (name == "--results-page") {
      const std::string_view file = optionValue(arguments, i);
      if (file.empty()) return refused(std::string(trUtf8("--results-page needs the name of the file to write")));
      // The action is claimed only after the file name is found, so a missing name is reported
      // before a clash with another action.
      if (!recordAction(CommandLine::Action::resultsPage)) return refused(oneRecordAction());
      line.resultsPageFile = std::string(file);
      continue;
    }
    if (name == "--same-child" || name == "--separate-child") {
      // The number of names that must follow; below it also tells the two options apart.
      const std::size_t count = name == "--same-child" ? 2 : 1;
      // An '=' could carry only one name, so that form is refused for both options, even for
      // --separate-child, which needs just one.
      if (hasValue) return refused(filled(trUtf8("option '{1}' takes its names after it"), {name}));
      if (!recordAction(count == 2 ? CommandLine::Action::sameChild : CommandLine::Action::separateChild))
        return refused(oneRecordAction());
      // Fills childNames with exactly two names or one, none of them empty, which runRecordAction
      // relies on when it indexes them. "--same-child Omar" fails on the second turn, where no
      // word is left.
      for (std::size_t n = 0; n < count; ++n) {
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
          return refused(std::string(count == 2 ? trUtf8("--same-child needs two names, each in quotes: --same-child "
                                                         "\"Omar Azis\" \"Omar Aziz\"")
                                                : trUtf8("--separate-child needs a name in quotes: --separate-child "
                                                         "\"Omar Azis\"")));
        line.childNames.emplace_back(arguments[++i]);
      }
      continue;
    }
    if (name == "--device-name") {
      if (!recordAction(CommandLine::Action::deviceName)) return refused(oneRecordAction());
      // Read by hand instead of through optionValue, since an empty name is a valid request here.
      // "--device-name=" and "--device-name" followed by "" both store an empty name; only an
      // option with nothing after it is refused.
      if (hasValue) {
        line.deviceName = std::string(argument.substr(equals + 1));
      } else if (i + 1 < arguments.size()) {
        line.deviceName = std::string(arguments[++i]);
      } else {
        return refused(std::string(
            trUtf8("--device-name needs a name in quotes, as in --device-name \"Tablet 3\" (\"\" takes it away)")));
      }
      continue;
    }
    if (name == "--results") {
      // The format is read only after an '='. In "--results csv" the table is chosen, and csv is
      // then refused on the next turn as an unexpected argument.
      const std::string_view format = hasValue ? argument.substr(equals + 1) : "table";
      // This check also catches "--results=", whose format is empty, and leaves table as the only
      // case for the last branch of the choice below.
      if (format != "table" && format != "csv" && format != "problems-csv")
        return refused(filled(trUtf8("--results takes csv, problems-csv or table, not '{1}'"), {format}));
      if (!recordAction(CommandLine::Action::results)) return refused(oneRecordAction());
      line.resultsFormat = format == "csv"            ? CommandLine::ResultsFormat::csv
                           : format == "problems-csv" ? CommandLine::ResultsFormat::problemsCsv
                                                      : CommandLine::ResultsFormat::table;
      continue;
    }
    // The options without a value. Asking whether the name is known before asking about the value
    // gives the fitting message: "--mute=1" takes no value, while "--colour=1" is unknown.
    const bool known = name == "--help" || name == "--version" || name == "--fullscreen" || name == "--window" ||
                       name == "--mute" || name == "--no-record" || name == "--show-results" ||
                       name == "--forget-results" || name == "--hub-status";
    if (name == "--language") {
      // Chosen before the rest is read (chooseLanguage), so that every message is in it.
      if (optionValue(arguments, i).empty())
        return refused(std::string(trUtf8("--language needs a language, as in --language de or --language fr_FR:de")));
      continue;
    }
    if (!known) return refused(filled(trUtf8("unknown option '{1}'"), {argument}));
    if (hasValue) return refused(filled(trUtf8("option '{1}' takes no value"), {name}));
    // Returns at once, so what follows is not read and the hub options are not checked. A mistake
    // earlier on the line still wins, as it was refused before this point.
    if (name == "--help") return only(CommandLine::Action::help);
    if (name == "--version") return only(CommandLine::Action::version);
    if (name == "--fullscreen") line.fullScreen = true;
    if (name == "--window") line.fullScreen = false;
    if (name == "--mute") line.mute = true;
    if (name == "--no-record") line.keepsRecord = false;
    // The condition itself claims the action, so the name must be compared first; the other way
    // round, every option that gets this far, even --mute, would claim it.
    if (name == "--show-results" && !recordAction(CommandLine::Action::showResults)) return refused(oneRecordAction());
    if (name == "--forget-results" && !recordAction(CommandLine::Action::forgetResults))
      return refused(oneRecordAction());
    if (name == "--hub-status" && !recordAction(CommandLine::Action::hubStatus)) return refused(oneRecordAction());
  }
  if (const std::optional<std::string> problem = hubJoinProblem(line, hub, join, hubCa)) return refused(*problem);
  // hubJoinProblem lets a hub through only with a join code, so *join holds a value here. An empty
  // caFile means that --hub-ca was not given.
  if (hub) line.hubJoin = CommandLine::HubJoin{*hub, *join, hubCa.value_or("")};
  return line;
}

std::string usageText(std::string_view program) {
  const std::string name(program);
  // TRANSLATORS: the start of the command line's summary; the lines after it are indented to line up.
  const std::string usage(trUtf8("usage:"));
  // Lines the later rows up under the first: "usage:" has 6 characters, so 7 spaces come before
  // the name. Characters are counted, not bytes, so that a translation with accented letters lines
  // up too.
  const std::string indent = "\n" + std::string(characterCount(usage) + 1, ' ') + name;
  return usage + " " + name + " [--fullscreen | --window] [--mute] [--no-record] [--language LIST]" +
         (isMenu(program) ? " [--menu FILE]" : "") + indent +
         " --results[=csv|=problems-csv] | --results-page FILE | --show-results | --forget-results" + indent +
         " --same-child NAME NAME | --separate-child NAME | --device-name NAME" + indent +
         " --hub URL --join CODE [--hub-ca FILE] [OPTION...] | --hub-status" + indent + " --help | --version\n";
}

// TRANSLATORS: the help's paragraphs. Keep the options as they are written; line their descriptions up
// as the language needs.
std::string helpText(std::string_view program) {
  // The help is put together from paragraphs translated one by one, so a line for the menu alone
  // can be added or left out without a second copy of the text.
  const std::string name(program);
  std::string text = usageText(program) + "\n";
  text += isMenu(program)
              ? trUtf8(
                    "The menu of the arithmetic suite: it lists the lessons of MENU.DAT and starts the one\n"
                    "chosen.\n")
              : trUtf8("A lesson of the arithmetic suite; when it ends, it starts the menu, quorix.\n");
  text += "\n";
  text += trUtf8(
      "Options:\n"
      "  --fullscreen   start in full screen\n"
      "  --window       start in a window\n"
      "  --mute         start with the sound off\n"
      "  --no-record    keep no record of the games played\n");
  // Shown under the same condition by which the parser accepts --menu.
  if (isMenu(program)) text += trUtf8("  --menu FILE    read this menu file instead of looking for MENU.DAT\n");
  // TRANSLATORS: {1} lists the languages there are, as "en, de, fr and es".
  text += filled(trUtf8("  --language LIST  speak the first language of LIST there is: {1};\n"
                        "                 a list as LANGUAGE gives it (fr_CA:fr) or as a browser does (de-AT)\n"),
                 {availableLanguagesText()});
  text += trUtf8(
      "  --help         show this help and end\n"
      "  --version      show the version and end\n");
  text += "\n";
  text += trUtf8(
      "The record of games, for parents and teachers (no window is opened):\n"
      "  --results            print the games kept, newest first\n"
      "  --results=csv        print them as CSV, for a spreadsheet: a line a game\n"
      "  --results=problems-csv  the same for their problems: a line a problem\n"
      "  --results-page FILE  write them as a web page with a chart of each child's progress\n"
      "  --show-results       write that page to a temporary file and open it in the browser\n"
      "  --forget-results     erase the record (asks nothing)\n"
      "  --same-child NAME NAME  count the games of both names as one child's (names that differ\n"
      "                       only in capitals or spaces are one child already)\n"
      "  --separate-child NAME   undo the joins of that name\n"
      "  --device-name NAME   name this computer in its games (\"Tablet 3\"); \"\" takes the\n"
      "                       name away\n");
  text += "\n";
  text += trUtf8(
      "The class hub, the school's own server that keeps a class's games:\n"
      "  --hub URL --join CODE  join the class whose join code the hub printed, then open as\n"
      "                       usual; from then on each game is sent to the hub after it is kept\n"
      "  --hub-ca FILE        trust the hub's certificate when the school's own authority, in\n"
      "                       FILE, signed it (with --hub https://...)\n"
      "  --hub-status         print the class, the last sync and how many games wait for it\n");
  text += "\n";
  text += trUtf8(
      "Keys for the adult, in every screen:\n"
      "  F11, Alt+Enter  full screen or a window\n"
      "  Ctrl+M          sound off or on\n"
      "  Ctrl+Q          end the suite at once, as closing the window does\n");
  text += "\n";
  // The search order is plain text here, not taken from the code that searches, so a change to the
  // search needs this paragraph and its translations changed as well.
  text += trUtf8(
      "MENU.DAT is looked for in the current folder, then in arithmetic-suite/ of $XDG_DATA_HOME\n"
      "(~/.local/share), then in /etc/arithmetic-suite, then in arithmetic-suite/ of each folder\n"
      "of $XDG_DATA_DIRS (/usr/local/share:/usr/share), and last the suite's own shipped copy;\n"
      "in each folder, LANG/MENU.DAT first for the language spoken (de/MENU.DAT).\n"
      "Full screen and the sound are as the adult last left them, unless an option says otherwise.\n"
      "The language is LANGUAGE's, LC_ALL's, LC_MESSAGES's or LANG's, as for any program, unless\n"
      "--language says otherwise.\n");
  text += "\n";
  // The kept fields and the record's path are written out by hand too, and have to follow any
  // change in what is recorded or where.
  text += trUtf8(
      "After each game that asks for answers the suite keeps, on this computer only, the date\n"
      "and time, the names typed, the lesson, the way of working, the problem size, the score\n"
      "and every problem with the keys typed for it, in\n"
      "$XDG_DATA_HOME/arithmetic-suite/results.sqlite3 (or ~/.local/share/arithmetic-suite/).\n");
  text += "\n";
  // TRANSLATORS: {1} is the program's name, as quorix.
  text += filled(trUtf8("Exit status: 0 when the suite ends, 1 when it cannot start or its menu file is missing or\n"
                        "wrong, 2 for a bad command line. More in the manual: man {1}\n"),
                 {name});
  return text;
}

// The environment's language is set first, so that a complaint about --language itself already
// comes in a language the adult is likely to read.
Outcome<> chooseLanguage(std::span<const std::string_view> arguments, const EnvironmentVariable& environment) {
  useLanguage(languageOfEnvironment(environment));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Stops where parseCommandLine stops taking options.
    if (arguments[i] == "--") break;
    if (arguments[i] != "--language" && !arguments[i].starts_with("--language=")) continue;
    const std::string_view list = optionValue(arguments, i);
    if (list.empty()) return {};  // the command line's own reading says what is missing
    const Outcome<std::string_view> asked = languageOfArgument(list);
    if (!asked) return Failure{"--language: " + asked.problem()};
    // The loop goes on after this, so with several --language options the last one holds.
    useLanguage(*asked);
  }
  return {};
}

// The same in every language, since no part of it goes through the catalogue.
std::string versionText(std::string_view program, std::string_view version) {
  return std::string(program) + " (arithmetic suite) " + std::string(version) + "\n";
}

}  // namespace suite
