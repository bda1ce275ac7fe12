// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the five programs, for the adult who starts them: the
// child never needs it. The one executable is started by a program's name or
// with the name as its first argument. Every program takes --help, --version, --fullscreen,
// --window and --mute; QUORIX also takes --menu FILE. The adult's record is
// kept unless --no-record, and read or removed by the record's own actions.
// --hub URL --join CODE joins a class hub before the suite opens as usual.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/language_choice.h"
#include "base/outcome.h"

namespace suite {

struct CommandLine {
  enum class Action {
    run,
    help,
    version,
    refuse,
    results,
    resultsPage,
    showResults,
    forgetResults,
    sameChild,
    separateChild,
    deviceName,
    hubStatus
  };
  Action action = Action::run;
  // The later of --fullscreen and --window counts; neither: the choice remembered from the last time.
  std::optional<bool> fullScreen;
  bool mute = false;
  bool keepsRecord = true;
  enum class ResultsFormat { table, csv, problemsCsv };
  ResultsFormat resultsFormat = ResultsFormat::table;  // for --results
  std::string resultsPageFile;                         // for --results-page
  std::optional<std::string> menuFile;
  std::vector<std::string> childNames;  // for --same-child (two) and --separate-child (one)
  std::string deviceName;               // for --device-name: empty takes the name away
  std::string problem;                  // for refuse: one line naming what was wrong
  // --hub URL --join CODE [--hub-ca FILE]: the class to join first.
  struct HubJoin {
    std::string url, code, caFile;
  };
  std::optional<HubJoin> hubJoin;
};

struct ChosenProgram {
  std::string name;                             // lower case, as in "quorix"
  std::span<const std::string_view> arguments;  // what follows the program's name
};

// The program a start chooses: the name it was started by (a link named
// quorix, tambel ...), else a first argument naming one (arithmetic-suite
// tambel), else the menu. Names are the suite's own, in any case.
ChosenProgram chooseProgram(std::string_view startedAs, std::span<const std::string_view> arguments);

// `program` is the lower-case name of the program started, as in "quorix".
CommandLine parseCommandLine(std::string_view program, std::span<const std::string_view> arguments);

// The language the suite speaks: the environment's, as gettext reads it,
// unless --language names one (its list checked here, so that every message
// after, the command line's own included, is in it).
Outcome<> chooseLanguage(std::span<const std::string_view> arguments, const EnvironmentVariable& environment);

std::string usageText(std::string_view program);
std::string helpText(std::string_view program);
std::string versionText(std::string_view program, std::string_view version);

}  // namespace suite
