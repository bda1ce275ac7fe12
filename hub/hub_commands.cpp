// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/hub_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "hub/serve_command.h"
#include "hub/state_folder.h"
#include "hub/store.h"
#include "record/adult_message.h"
#include "record/record_formats.h"

namespace suite::hub {

namespace {

// Standard output refused (a full disk, a closed pipe) is a failure, not a
// result shown.
int written(const std::string& text) {
  // Cleared first, since a short write need not set errno, and an older error would otherwise be
  // given as the reason.
  errno = 0;
  // The text may only reach stdio's buffer in fwrite, so a full disk can first show when it is
  // flushed; without the flush the command would return 0 too early.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  tellAdult(std::string("cannot write to standard output: ") +
            (errno ? std::strerror(errno) : "the output refused it"));
  return 1;
}

// Takes an outcome already known to hold a problem, whatever its value type, and gives the exit
// status, so that a caller can say and return it in one step.
template <typename T>
int failed(const Outcome<T>& outcome) {
  tellAdult(outcome.problem());
  return 1;
}

// A database on the command line wins, and the state folder is then not looked for, so a problem
// with that folder cannot stop the command.
Outcome<std::string> storeUrl(const HubCommandLine& line, const Environment& environment) {
  if (line.database) return *line.database;
  const Outcome<std::string> folder = stateFolder(line.state, environment);
  if (!folder) return Failure{folder.problem()};
  return "sqlite:" + *folder + "/" + sqliteFileName;
}

// Lines of tab-separated columns under a header, every cell safe on a terminal.
std::string table(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    // The row {"3", "", "x"} becomes "3", "-" and "x" with tabs between. Cells are made safe one
    // by one, before the tabs that part them are added.
    for (const std::string& cell : row) line += (line.empty() ? "" : "\t") + shownSafely(cell.empty() ? "-" : cell);
    text += line + "\n";
  }
  return text;
}

// The store's tables have columns only for hashes of the join code and read token, so this output
// is where the adult gets both in clear. A lost code can be replaced with "class join-code".
int addClass(Store& store, const std::string& name) {
  const Outcome<ClassMade> made = store.addClass(name, std::time(nullptr));
  if (!made) return failed(made);
  return written("class: " + std::to_string(made->id) + "\njoin code: " + made->joinCode +
                 "\nread token: " + made->readToken + "\n");
}

int listClasses(Store& store) {
  std::vector<std::vector<std::string>> rows = {{"CLASS", "NAME", "CREATED", "DEVICES", "GAMES", "JOIN CODE UNTIL"}};
  for (const ClassSummary& c : store.classes())
    rows.push_back({std::to_string(c.id), c.name, c.created, std::to_string(c.devices), std::to_string(c.games),
                    c.joinCodeExpires.empty() ? "closed" : c.joinCodeExpires});
  return written(table(rows));
}

// The outcome is checked before the rows are built, so a failure prints its reason on standard
// error and no bare header on standard output.
int listDevices(Store& store, std::int64_t classId) {
  const Outcome<std::vector<DeviceSummary>> devices = store.devices(classId);
  if (!devices) return failed(devices);
  std::vector<std::vector<std::string>> rows = {{"DEVICE", "NAME", "JOINED", "LAST SYNC", "GAMES", "STATE"}};
  for (const DeviceSummary& d : *devices)
    rows.push_back({d.device, d.name, d.joined, d.lastSync.empty() ? "never" : d.lastSync, std::to_string(d.games),
                    d.revoked ? "revoked" : "member"});
  return written(table(rows));
}

int exportClass(Store& store, std::int64_t classId, bool problems) {
  const Outcome<std::vector<KeptGame>> games = store.classGames(classId);
  if (!games) return failed(games);
  return written(problems ? problemsCsv(*games) : recordCsv(*games));
}

// Picks the command by its words and returns the exit status. Problems the store returns are told
// here; exceptions it throws pass through to runHubCommand.
int run(Store& store, const HubCommandLine& line) {
  const std::vector<std::string>& c = line.command;
  // With commandWords 2, {"device", "revoke", "3", "ab"} gives the name "device revoke" and the
  // arguments {"3", "ab"}. The command must hold at least commandWords words, and never be empty.
  const std::string name = c[0] + (line.commandWords > 1 ? " " + c[1] : "");
  const std::vector<std::string> arguments(c.begin() + static_cast<std::ptrdiff_t>(line.commandWords), c.end());
  // Read only when called, so that commands without a class number, such as "class list", never
  // reach at(0). The argument must already be a valid class number, as the result is dereferenced
  // unchecked.
  const auto classId = [&] { return *classNumber(arguments.at(0)); };
  if (name == "serve") return serveCommand(store, arguments);
  if (name == "class add") return addClass(store, arguments[0]);
  if (name == "class list") return listClasses(store);
  if (name == "class join-code") {
    const Outcome<std::string> code = store.newJoinCode(classId(), std::time(nullptr));
    return code ? written("join code: " + *code + "\n") : failed(code);
  }
  if (name == "class close-join") {
    const Outcome<> closed = store.closeJoin(classId());
    return closed ? written("class " + arguments[0] + ": joining closed\n") : failed(closed);
  }
  if (name == "device list") return listDevices(store, classId());
  if (name == "device revoke") {
    const Outcome<> revoked = store.revokeDevice(classId(), arguments[1]);
    return revoked ? written("device " + arguments[1] + " revoked\n") : failed(revoked);
  }
  if (name == "export") return exportClass(store, classId(), line.problems);
  // The same status main gives a refused command line, apart from the 1 of a command that failed.
  tellAdult("unknown command " + name);
  return 2;
}

}  // namespace

int runHubCommand(const HubCommandLine& line, const Environment& environment) {
  const Outcome<std::string> url = storeUrl(line, environment);
  if (!url) return failed(url);
  Outcome<std::unique_ptr<Store>> store = openStore(*url);
  if (!store) {
    tellAdult("cannot open the store: " + store.problem());
    return 1;
  }
  // Beside the outcomes they return, store calls may throw; both handlers tell the reason and fall
  // through to status 1. StoreUnavailable comes first because handlers are tried in order.
  try {
    return run(**store, line);
  } catch (const StoreUnavailable& failure) {
    tellAdult(std::string(failure.what()) + "; nothing was changed: run it again once the database can be used");
  } catch (const std::exception& failure) {
    tellAdult(failure.what());
  }
  return 1;
}

}  // namespace suite::hub
