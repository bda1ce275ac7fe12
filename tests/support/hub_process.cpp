// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hub_process.h"

#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/file_text.h"
#include "tests/support/hub_request.h"

namespace suite::testing {

namespace {

// A command of the hub's reads or writes a few rows; a start opens the store.
// Both take a fraction of a second; a busy machine is given far longer.
constexpr auto commandPatience = std::chrono::seconds(120);
constexpr auto startPatience = std::chrono::seconds(60);

// The store's options go before the subcommand: {"--state", DIR} with {"class", "add", NAME} makes
// PROGRAM --state DIR class add NAME.
std::vector<std::string> hubArguments(const HubStore& store, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {SUITE_HUB_PROGRAM};
  argv.insert(argv.end(), store.begin(), store.end());
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// Makes a fresh folder, which the caller must remove. mkdtemp writes over the six X's in place, so
// `pattern` must be a writable string and afterwards holds the folder's real name.
std::string newFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "suite-hub-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
  return pattern;
}

// What follows `label` to the end of a whole line that begins with it; empty
// when there is none. Plain string search: std::regex draws a false warning
// from GCC 12 in the sanitizer build, whose warnings are errors.
std::string lineAfter(const std::string& said, const std::string& label) {
  for (std::size_t at = said.find(label); at != std::string::npos; at = said.find(label, at + 1)) {
    if (at != 0 && said[at - 1] != '\n') continue;
    const std::size_t begin = at + label.size(), end = said.find('\n', begin);
    // A last line with no newline yet does not count. start() reads the output while the hub may
    // still be writing it, and half a line could give a port cut short.
    if (end != std::string::npos) return said.substr(begin, end - begin);
  }
  return {};
}

// The value after "NAME: " on a line of its own.
std::string valueOf(const std::string& said, const std::string& name) { return lineAfter(said, name + ": "); }

}  // namespace

// Output and errors go to files in a folder of this run's own, read back once the wait is over. A
// status of -1 stands both for a command that could not be started and for one that outlasted the
// patience.
CommandRun runToEnd(const std::vector<std::string>& argv) {
  const std::string folder = newFolder();
  Child command;
  command.setOutput(folder + "/out");
  CommandRun run;
  if (command.start(argv, "", folder + "/err")) {
    const std::optional<int> status = command.waitFor(commandPatience);
    run.status = status.value_or(-1);
  }
  run.out = fileText(folder + "/out");
  run.err = fileText(folder + "/err");
  // With an error_code, remove_all reports a failure instead of throwing it, so a folder that
  // cannot be removed does not cost the caller the run's result.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

CommandRun hubCommand(const HubStore& store, const std::vector<std::string>& arguments) {
  return runToEnd(hubArguments(store, arguments));
}

MadeClass addClass(const HubStore& store, const std::string& name) {
  const CommandRun run = hubCommand(store, {"class", "add", name});
  MadeClass made;
  const std::string id = valueOf(run.out, "class");
  made.joinCode = valueOf(run.out, "join code");
  made.readToken = valueOf(run.out, "read token");
  // A zero status is not enough: all three values must have been printed. The check also has to
  // come before std::stoll, which throws on an empty id. On failure the id stays 0.
  if (run.status != 0 || id.empty() || made.joinCode.empty() || made.readToken.empty()) {
    made.problem = "class add ended with status " + std::to_string(run.status) + ": " + run.out + run.err;
    return made;
  }
  made.id = std::stoll(id);
  return made;
}

// Duplicates are kept, since exactlyOnceFault looks for them. `problem` is written only on
// failure, so the caller should pass it in empty.
std::vector<GameKey> exportedKeys(const HubStore& store, std::int64_t classId, std::string* problem) {
  const CommandRun run = hubCommand(store, {"export", std::to_string(classId)});
  std::vector<GameKey> keys;
  if (run.status != 0) {
    *problem = "export ended with status " + std::to_string(run.status) + ": " + run.err;
    return keys;
  }
  std::istringstream lines(run.out);
  std::string line;
  std::getline(lines, line);  // the header
  // The device id and the number are the first two cells, neither ever quoted.
  while (std::getline(lines, line)) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    const std::size_t next = line.find(',', comma + 1);
    // For "ab12,7,x" the commas are at 4 and 6, so the number is the one character from 5. With no
    // second comma `next` is npos, the length is huge, and substr stops at the line's end.
    keys.emplace_back(line.substr(0, comma), std::stoll(line.substr(comma + 1, next - comma - 1)));
  }
  return keys;
}

std::vector<GameKey> servedKeys(const HubAddress& hub, const MadeClass& made, std::string* problem) {
  const HubReply reply =
      hubRequest(hub, "GET", "/api/v1/classes/" + std::to_string(made.id) + "/games", {}, made.readToken);
  std::vector<GameKey> keys;
  if (reply.status != 200) {
    *problem = "the class's games were answered " + std::to_string(reply.status) + ": " + reply.failure + reply.body;
    return keys;
  }
  // Only a 200 is parsed. A body that is not JSON, or lacks these fields, throws rather than
  // filling `problem`.
  const nlohmann::json served = nlohmann::json::parse(reply.body);
  for (const auto& game : served.at("games"))
    keys.emplace_back(game.at("device").get<std::string>(), game.at("game").get<std::int64_t>());
  return keys;
}

// The keys are counted first, then compared with what each device should have. With 2 devices of 3
// games, six keys of which one is doubled and one missing match the total of 6, so only the checks
// by key find the fault; a key of no listed device shows in the total instead.
std::string exactlyOnceFault(const std::vector<GameKey>& exported, const std::vector<std::string>& devices,
                             int gamesEach) {
  std::map<GameKey, int> times;
  for (const GameKey& key : exported) ++times[key];
  std::ostringstream fault;
  int twice = 0, missing = 0;
  // The post-increment counts every doubled key but describes only the first five, which keeps the
  // message short while the totals stay true. A key held three times counts once in `twice`.
  // Missing games are handled the same way.
  for (const auto& [key, count] : times)
    if (count > 1 && twice++ < 5) fault << key.first << " game " << key.second << " held " << count << " times; ";
  for (const std::string& device : devices)
    for (int n = 1; n <= gamesEach; ++n)
      if (!times.count({device, n}) && missing++ < 5) fault << device << " game " << n << " missing; ";
  const std::size_t expected = devices.size() * static_cast<std::size_t>(gamesEach);
  if (exported.size() != expected)
    fault << exported.size() << " games exported, " << expected << " played (" << twice << " doubled, " << missing
          << " missing)";
  return fault.str();
}

HubServer::HubServer() : folder_(newFolder()) {}

// The hub is stopped first, because its output files lie in the folder being removed.
HubServer::~HubServer() {
  child_.stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool HubServer::start(const HubStore& store, const std::vector<std::string>& wrapper,
                      const std::vector<std::string>& serveOptions, const std::string& listen) {
  std::vector<std::string> serve = {"serve", "--listen", listen};
  serve.insert(serve.end(), serveOptions.begin(), serveOptions.end());
  std::vector<std::string> argv = wrapper;
  for (const std::string& argument : hubArguments(store, serve)) argv.push_back(argument);
  // Each start has its own pair of files, so the "listening on" line of an earlier start is never
  // taken for this one's. The count must rise before errorsFile() is called below, which uses it
  // too.
  const std::string out = folder_ + "/out" + std::to_string(++starts_);
  child_.setOutput(out);
  if (!child_.start(argv, "", errorsFile())) return false;
  const auto until = std::chrono::steady_clock::now() + startPatience;
  while (std::chrono::steady_clock::now() < until) {
    // "listening on HOST:PORT", the port after the last colon (an IPv6 host has colons of its own).
    const std::string listening = lineAfter(fileText(out), "listening on ");
    const std::size_t colon = listening.rfind(':');
    if (colon != std::string::npos && colon + 1 < listening.size() &&
        listening.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
      address_ = {listening.substr(0, colon), static_cast<unsigned short>(std::stoi(listening.substr(colon + 1)))};
      return true;
    }
    // This wait is also the pause between two looks at the output. A hub that ends early, with
    // whatever status, fails the start at once instead of using up the patience.
    if (child_.waitFor(std::chrono::milliseconds(20))) return false;
  }
  child_.stop();
  return false;
}

void HubServer::kill() {
  // As in stop(), an ended hub's id of -1 must not reach ::kill.
  if (!child_.running()) return;
  ::kill(child_.pid(), SIGKILL);
  child_.waitFor(std::chrono::seconds(30));
  child_.stop();
}

Ending HubServer::stop() {
  // A hub that has ended has no process id (it reads -1), and kill(-1, ...) would signal every process there is.
  if (!child_.running()) return Ending{0, 0};
  // Read once while the hub runs and captured by value, so the signal does not depend on what
  // child_ reports later.
  const pid_t pid = child_.pid();
  return askToEnd(child_, [pid] { ::kill(pid, SIGTERM); });
}

std::string HubServer::errors() const { return fileText(errorsFile()); }

// After a failed start() this already names that start's file, so errors() can say why it failed.
std::string HubServer::errorsFile() const { return folder_ + "/err" + std::to_string(starts_); }

long HubServer::peakKilobytes() const {
  if (!child_.running()) return 0;
  std::ifstream status("/proc/" + std::to_string(child_.pid()) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace suite::testing
