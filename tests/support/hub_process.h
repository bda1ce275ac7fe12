// SPDX-License-Identifier: GPL-3.0-or-later
// The hub as the tests and the benchmark start it: the built program, a real
// process serving on a port of loopback the system chooses, and its command
// line for making a class and reading the class back.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/hub_class.h"

namespace suite::testing {

// How the hub is told its store: {"--state", DIR} or {"--database", URL}.
using HubStore = std::vector<std::string>;

struct CommandRun {
  int status = -1;  // -1: it did not end in time
  std::string out, err;
};

// A program run to its end, its standard input empty, within a patience no
// busy machine runs out of.
CommandRun runToEnd(const std::vector<std::string>& argv);
// arithmetic-suite-hub with the store's options and these arguments, run to its end.
CommandRun hubCommand(const HubStore& store, const std::vector<std::string>& arguments);

struct MadeClass {
  std::int64_t id = 0;
  std::string joinCode, readToken;
  std::string problem;  // empty when the class was made
};
MadeClass addClass(const HubStore& store, const std::string& name);

// The keys (device, game) of the class's exported games CSV, in its order; a
// problem (the command's failure) in `problem`.
using GameKey = std::pair<std::string, std::int64_t>;
std::vector<GameKey> exportedKeys(const HubStore& store, std::int64_t classId, std::string* problem);
// The same keys as the hub serves them to the class's read token
// (GET /api/v1/classes/ID/games).
std::vector<GameKey> servedKeys(const HubAddress& hub, const MadeClass& made, std::string* problem);
// What is wrong with the keys when they should be each of the class's games
// once: `gamesEach` of every device of the report; empty when nothing is.
std::string exactlyOnceFault(const std::vector<GameKey>& exported, const std::vector<std::string>& devices,
                             int gamesEach);

class HubServer {
 public:
  HubServer();
  ~HubServer();
  HubServer(const HubServer&) = delete;
  HubServer& operator=(const HubServer&) = delete;

  // `serve --listen 127.0.0.1:0` on the store (or at `listen`, as a hub
  // started again where its devices know it), run through `wrapper` when
  // given (a command that ends by running its arguments, as `unshare ... sh -c`
  // does); waits until it says where it listens. False, with errors() saying
  // why, when it does not.
  bool start(const HubStore& store, const std::vector<std::string>& wrapper = {},
             const std::vector<std::string>& serveOptions = {}, const std::string& listen = "127.0.0.1:0");
  const HubAddress& address() const { return address_; }
  pid_t pid() const { return child_.pid(); }
  bool running() const { return child_.running(); }
  // SIGKILL, then waited for.
  void kill();
  // SIGTERM, and how it ended; a hub not running is left alone.
  Ending stop();
  // What it wrote on standard error since it was last started.
  std::string errors() const;
  // The processor time it has used so far, all its threads, in seconds.
  double cpuSeconds() const { return child_.cpuSeconds(); }
  // Its peak resident memory so far (VmHWM), in kilobytes; 0 when unknown.
  long peakKilobytes() const;

 private:
  std::string errorsFile() const;  // the last start's

  Child child_;
  std::string folder_;
  HubAddress address_;
  int starts_ = 0;
};

}  // namespace suite::testing
