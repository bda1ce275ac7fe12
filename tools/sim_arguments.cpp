/*
 * Turns the words of a command line into a SimArguments, or into nothing and a sentence in problem
 * that says why. The first word is the program and the rest are options, walked once from left to
 * right, with a value taken together with its option. A key script, typed or from a file, goes
 * through the same parser before it reaches the options. The first error met ends the walk, and
 * problem is written only when the result is nothing.
 */
#include "tools/sim_arguments.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/text_file.h"
#include "programs/suite.h"

namespace suite {

namespace {

// The whole text must be a number: "2.5" and "1e3" pass, "2.5s" and an empty text do not. Infinity
// fails the upper limit, and NaN fails both comparisons. out is overwritten even on failure, so
// callers must give up then.
bool parseSeconds(const std::string& text, double& out, double highest) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && out >= 0 && out <= highest;
}

// A key script too long for one argument, from a file, read as safely as the
// menu file: a folder, a device or an endless stream is refused, not read.
// Its line ends are no keys, so that a long script can be written over many lines.
std::optional<std::string> keyScriptFile(const std::string& path, std::string& problem) {
  TextFileRead file = readTextFileAt(path);
  const std::string cannot = "--keys-file: cannot read " + path;
  switch (file.outcome) {
    case TextFileRead::Outcome::read: break;
    case TextFileRead::Outcome::missing: problem = cannot + ": there is no such file"; return std::nullopt;
    case TextFileRead::Outcome::notPlainFile:
      problem = cannot + ": it is not a plain file but " + file.detail;
      return std::nullopt;
    case TextFileRead::Outcome::tooLarge:
      problem = cannot + ": it is larger than " + std::to_string(largestTextFile) + " bytes";
      return std::nullopt;
    case TextFileRead::Outcome::unreadable: problem = cannot + ": " + file.detail; return std::nullopt;
  }
  // Spaces and tabs stay, since they may be meant as keys. A name in braces that is split over two
  // lines is joined again.
  std::erase_if(file.text, [](char c) { return c == '\n' || c == '\r'; });
  return std::move(file.text);
}

}  // namespace

std::optional<SimArguments> parseSimArguments(const std::vector<std::string>& args, std::string& problem) {
  // Looked for before anything else and in any position, even where a value would stand, so help
  // needs neither a program nor valid options.
  if (std::find(args.begin(), args.end(), "--help") != args.end()) {
    SimArguments help;
    help.help = true;
    return help;
  }
  if (args.empty()) {
    problem = "name a program: quorix, pivolen, pivosta, tambel or tamsik";
    return std::nullopt;
  }
  SimArguments sim;
  sim.program = args[0];
  std::vector<std::string> given;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--keys" || arg == "--keys-file" || arg == "--clock" || arg == "--max-seconds" ||
                            arg == "--dir" || arg == "--png" || arg == "--wav" || arg == "--record";
    // A second value would silently win over the first; the script is one option however given.
    const std::string option = arg == "--keys-file" ? "--keys" : arg;
    if (std::find(given.begin(), given.end(), option) != given.end()) {
      problem = option == "--keys" ? "the keys are given twice (--keys or --keys-file)" : arg + " is given twice";
      return std::nullopt;
    }
    given.push_back(option);
    if (arg == "--text") {
      sim.text = true;
    } else if (arg == "--log") {
      sim.log = true;
    } else if (!takesValue) {
      problem = "unknown option " + arg;
      return std::nullopt;
    } else if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
      // The value is consumed here whatever it looks like: "--png --text" names a file called
      // --text. arg still refers to the option, although i has moved on.
      return std::nullopt;
    } else if (const std::string& value = args[++i]; arg == "--keys" || arg == "--keys-file") {
      const std::optional<std::string> script = arg == "--keys" ? value : keyScriptFile(value, problem);
      // keyScriptFile has already put its reason in problem.
      if (!script) return std::nullopt;
      std::string error;
      auto steps = parseKeyScript(*script, error);
      if (!steps) {
        problem = arg + ": " + error;
        return std::nullopt;
      }
      sim.options.keys = *steps;
    } else if (arg == "--clock") {
      // The limit itself is accepted, so a full day's seconds pass.
      if (!parseSeconds(value, sim.options.clockSeconds, secondsPerDay)) {
        problem = "--clock takes seconds since midnight";
        return std::nullopt;
      }
    } else if (arg == "--max-seconds") {
      if (!parseSeconds(value, sim.options.maxSeconds, 1e7)) {
        problem = "--max-seconds takes a number of seconds";
        return std::nullopt;
      }
    } else if (arg == "--dir") {
      sim.options.directory = value;
    } else if (arg == "--png") {
      sim.png = value;
    } else if (arg == "--record") {
      sim.options.recordFile = value;
    } else {
      // Only --wav is left here. An option added to takesValue without a branch of its own would
      // end up as the WAV path.
      sim.wav = value;
    }
  }
  // Checked last, so a bad option is reported before an unknown program. A leading dash means that
  // an option stands where the program belongs.
  if (sim.program.empty() || sim.program[0] == '-' || !findProgram(sim.program)) {
    problem = "unknown program " + sim.program;
    return std::nullopt;
  }
  return sim;
}

}  // namespace suite
