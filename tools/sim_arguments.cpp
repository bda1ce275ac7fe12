#include "tools/sim_arguments.h"

#include <cstdlib>

#include "programs/suite.h"

namespace suite {

namespace {

bool parseSeconds(const std::string& text, double& out, double highest) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && out >= 0 && out <= highest;
}

}  // namespace

std::optional<SimArguments> parseSimArguments(const std::vector<std::string>& args, std::string& problem) {
  if (args.empty()) {
    problem = "name a program: quorix, pivolen, pivosta, tambel or tamsik";
    return std::nullopt;
  }
  SimArguments sim;
  sim.program = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool takesValue = arg == "--keys" || arg == "--clock" || arg == "--max-seconds" || arg == "--dir" ||
                            arg == "--png" || arg == "--wav";
    if (arg == "--text") {
      sim.text = true;
    } else if (arg == "--log") {
      sim.log = true;
    } else if (!takesValue) {
      problem = "unknown option " + arg;
      return std::nullopt;
    } else if (i + 1 >= args.size()) {
      problem = arg + " needs a value";
      return std::nullopt;
    } else if (const std::string& value = args[++i]; arg == "--keys") {
      std::string error;
      auto steps = parseKeyScript(value, error);
      if (!steps) {
        problem = "--keys: " + error;
        return std::nullopt;
      }
      sim.options.keys = *steps;
    } else if (arg == "--clock") {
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
    } else {
      sim.wav = value;
    }
  }
  if (sim.program.empty() || sim.program[0] == '-' || !findProgram(sim.program)) {
    problem = "unknown program " + sim.program;
    return std::nullopt;
  }
  return sim;
}

}  // namespace suite
