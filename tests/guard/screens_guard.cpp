// SPDX-License-Identifier: GPL-3.0-or-later
// The screens guard: runs a fixed list of suite-sim scenarios and compares
// what each ends with (the picture's pixels, the text read back from them,
// the event log and the exit status) with a recorded set.
//   screens-guard SCENARIOS RECORD            compare, exit status 1 on a difference
//   screens-guard --record SCENARIOS RECORD   write RECORD afresh
// The pixels are those a PNG of the screen holds, decoded, so a change in how
// the PNG is encoded does not count; they are kept as a digest.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen_pixels.h"
#include "programs/suite.h"
#include "tools/screen_text.h"
#include "tools/sim_arguments.h"

using namespace suite;

namespace {

struct Scenario {
  std::string name;
  std::vector<std::string> args;  // as suite-sim is given them
};

// A scenario line reads like a shell command: the name, the program and its
// options, split at blanks; a word in single quotes is taken as it stands.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    while (i < line.size() && line[i] != ' ') {
      if (line[i] == '\'') {
        const std::size_t close = line.find('\'', i + 1);
        if (close == std::string::npos) throw std::runtime_error("an unclosed quote in: " + line);
        word += line.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        word += line[i++];
      }
    }
    out.push_back(word);
  }
  return out;
}

std::vector<Scenario> readScenarios(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<Scenario> scenarios;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> w = words(line);
    if (w.size() < 2) throw std::runtime_error("a scenario needs a name and a program: " + line);
    scenarios.push_back({w[0], {w.begin() + 1, w.end()}});
  }
  return scenarios;
}

// FNV-1a over the red, green and blue of every pixel, row after row.
std::uint64_t digest(const std::vector<Rgb>& pixels) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const Rgb& p : pixels)
    for (const std::uint8_t byte : {p.r, p.g, p.b}) h = (h ^ byte) * 0x100000001b3ULL;
  return h;
}

std::string outcomeOf(const Scenario& scenario) {
  const auto sim = parseSimArguments(scenario.args);
  if (!sim) throw std::runtime_error(scenario.name + ": " + sim.problem());
  useLanguage(sim->language);
  HeadlessPlatform platform(sim->options);
  const RunOutcome outcome = runSuite(platform, sim->program);
  char pixels[64];
  std::snprintf(pixels, sizeof pixels, "pixels %016" PRIx64 "\n",
                digest(screenPixels(platform.lastFrame(), platform.lastMode(), platform.lastCursor())));
  std::string out = "== " + scenario.name + "\nstatus " + (outcome == RunOutcome::failed ? "1" : "0") + "\n" + pixels;
  out += "text\n";
  for (const std::string& line : screenText(platform.lastFrame())) out += line + "\n";
  out += "log\n" + platform.logText();
  return out;
}

// The scenarios' sections of a record, by name.
std::vector<std::pair<std::string, std::string>> sections(const std::string& record) {
  std::vector<std::pair<std::string, std::string>> out;
  std::istringstream in(record);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("== ", 0) == 0) out.emplace_back(line.substr(3), "");
    if (!out.empty()) out.back().second += line + "\n";
  }
  return out;
}

std::string firstDifference(const std::string& expected, const std::string& seen) {
  std::istringstream a(expected), b(seen);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(n) + ": recorded \"" + (moreA ? la : "(end)") + "\", now \"" +
             (moreB ? lb : "(end)") + "\"";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool record = argc == 4 && std::string(argv[1]) == "--record";
  if (argc != 3 && !record) {
    std::fprintf(stderr, "usage: screens-guard [--record] SCENARIOS RECORD\n");
    return 2;
  }
  const std::string scenarioPath = argv[argc - 2], recordPath = argv[argc - 1];
  try {
    std::string now;
    for (const Scenario& scenario : readScenarios(scenarioPath)) now += outcomeOf(scenario);
    if (record) {
      std::ofstream(recordPath, std::ios::binary) << now;
      std::printf("recorded %s\n", recordPath.c_str());
      return 0;
    }
    std::ifstream in(recordPath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + recordPath);
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (recorded == now) return 0;
    const auto before = sections(recorded);
    const auto after = sections(now);
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
      const std::string name = i < after.size() ? after[i].first : before[i].first;
      const std::string was = i < before.size() ? before[i].second : "";
      const std::string is = i < after.size() ? after[i].second : "";
      if (was != is) std::printf("%s differs, %s\n", name.c_str(), firstDifference(was, is).c_str());
    }
    std::printf("If the change is meant, record the set again (see %s).\n", scenarioPath.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "screens-guard: %s\n", e.what());
    return 2;
  }
}
