// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sim_arguments.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/language_choice.h"
#include "platform/text_file.h"
#include "programs/suite.h"

namespace suite {

namespace {

// Turns the simulator's command line into a `SimArguments`, or into a `Failure` that says what is
// wrong. The first argument is the program; the rest are read once from left to right, a value
// being taken together with its option, and the rules between options are checked after the loop,
// so their order does not matter. Keys from the command line and from a file meet in the same
// script parser. `parseSeconds` accepts a number only if it uses up the whole text and lies from 0
// to `highest`, which also turns away "nan" and "inf".
bool parseSeconds(const std::string& text, double& out, double highest) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && out >= 0 && out <= highest;
}

// A key script too long for one argument, from a file, read as safely as the
// menu file: a folder, a device or an endless stream is refused, not read.
// Its line ends are no keys, so that a long script can be written over many lines.
Outcome<std::string> keyScriptFile(const std::string& path) {
  TextFileRead file = readTextFileAt(path);
  const std::string cannot = "--keys-file: cannot read " + path;
  switch (file.outcome) {
    case TextFileRead::Outcome::read: break;
    case TextFileRead::Outcome::missing: return Failure{cannot + ": there is no such file"};
    case TextFileRead::Outcome::notPlainFile: return Failure{cannot + ": it is not a plain file but " + file.detail};
    case TextFileRead::Outcome::tooLarge:
      return Failure{cannot + ": it is larger than " + std::to_string(largestTextFile) + " bytes"};
    case TextFileRead::Outcome::unreadable: return Failure{cannot + ": " + file.detail};
  }
  // "ab" and "cd" on two lines become "abcd". Spaces and tabs stay in the script.
  std::erase_if(file.text, [](char c) { return c == '\n' || c == '\r'; });
  // The move is written out because a member of a local is not moved by itself on return, and the
  // script may be long.
  return std::move(file.text);
}

}  // namespace

Outcome<SimArguments> parseSimArguments(const std::vector<std::string>& args) {
  // Looked for before anything else, so help is given even beside a wrong option or without a
  // program. The other fields then keep their defaults, so a caller must look at `help` first.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    SimArguments help;
    help.help = true;
    return help;
  }
  if (args.empty()) return Failure{"name a program: quorix, pivolen, pivosta, tambel or tamsik"};
  SimArguments sim;
  // Taken as it stands and checked only after the loop, so a fault in an option is reported before
  // an unknown program.
  sim.program = args[0];
  std::vector<std::string> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Keep this list in step with the branches below: an option missing here is refused as
    // unknown, and one listed here without its own branch would end in the last `else` and be
    // stored as the WAV path.
    const bool takesValue = arg == "--keys" || arg == "--keys-file" || arg == "--clock" || arg == "--max-seconds" ||
                            arg == "--dir" || arg == "--png" || arg == "--wav" || arg == "--record" || arg == "--hub" ||
                            arg == "--join" || arg == "--hub-ca" || arg == "--language";
    // A second value would silently win over the first; the script is one option however given.
    const std::string option = arg == "--keys-file" ? "--keys" : arg;
    if (std::find(given.begin(), given.end(), option) != given.end())
      return Failure{option == "--keys" ? "the keys are given twice (--keys or --keys-file)" : arg + " is given twice"};
    given.push_back(option);
    if (arg == "--text") {
      sim.text = true;
    } else if (arg == "--log") {
      sim.log = true;
    } else if (!takesValue) {
      return Failure{"unknown option " + arg};
    } else if (i + 1 >= args.size()) {
      // This test guards the next branch, whose condition steps `i` on to the value and so keeps
      // the loop from reading it as an option.
      return Failure{arg + " needs a value"};
    } else if (const std::string& value = args[++i]; arg == "--keys" || arg == "--keys-file") {
      const Outcome<std::string> script = arg == "--keys" ? Outcome<std::string>(value) : keyScriptFile(value);
      if (!script) return Failure{script.problem()};
      auto steps = parseKeyScript(*script);
      if (!steps) return Failure{arg + ": " + steps.problem()};
      sim.options.keys = *std::move(steps);
    } else if (arg == "--clock") {
      if (!parseSeconds(value, sim.options.clockSeconds, secondsPerDay))
        return Failure{"--clock takes seconds since midnight"};
    } else if (arg == "--max-seconds") {
      // The upper limit of 1e7 seconds is about 115 days.
      if (!parseSeconds(value, sim.options.maxSeconds, 1e7)) return Failure{"--max-seconds takes a number of seconds"};
    } else if (arg == "--dir") {
      sim.options.directory = value;
    } else if (arg == "--png") {
      sim.png = value;
    } else if (arg == "--record") {
      sim.options.recordFile = value;
    } else if (arg == "--language") {
      const Outcome<std::string_view> language = languageOfArgument(value);
      if (!language) return Failure{"--language: " + language.problem()};
      sim.language = *language;
    } else if (arg == "--hub") {
      sim.hubUrl = value;
    } else if (arg == "--join") {
      sim.joinCode = value;
    } else if (arg == "--hub-ca") {
      sim.hubCa = value;
    } else {
      // Only --wav is left here, since each other option that takes a value has its branch above.
      sim.wav = value;
    }
  }
  // The empty test must come before the look at the first character. A leading '-' means an option
  // stands where the program should be, as in a line that starts with --text.
  if (sim.program.empty() || sim.program[0] == '-' || !findProgram(sim.program))
    return Failure{"unknown program " + sim.program};
  // When both are given without a hub, the message names --join. An empty --hub value counts as no
  // hub.
  if (sim.hubUrl.empty() && (!sim.joinCode.empty() || !sim.hubCa.empty()))
    return Failure{std::string(sim.joinCode.empty() ? "--hub-ca" : "--join") + " needs --hub URL"};
  if (!sim.hubUrl.empty() && sim.options.recordFile.empty())
    return Failure{"--hub needs --record FILE: the games sent are that record's, and its membership is kept beside it"};
  return sim;
}

}  // namespace suite
