// SPDX-License-Identifier: GPL-3.0-or-later
// The real class hub for the device's tests: arithmetic-suite-hub with a
// state folder of the test's own and one class made in it, serving on the
// loopback at a port it picks, stopped (and started again at the same
// address) as the test says.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace suite::testing {

class HubServer {
 public:
  struct Tls {
    std::string certificate, key;
  };
  // Nothing, with `why` set, when the hub cannot be started here.
  static std::unique_ptr<HubServer> start(std::string& why, const std::optional<Tls>& tls = std::nullopt);
  ~HubServer();
  HubServer(const HubServer&) = delete;
  HubServer& operator=(const HubServer&) = delete;

  std::string url() const;
  const std::string& joinCode() const { return joinCode_; }
  const std::string& classId() const { return classId_; }

  // The hub's command line on its store, as in {"device", "list", "7"}.
  ProgramRun command(const std::vector<std::string>& arguments) const;
  // The class's games as the record's games CSV, its header first.
  std::string exportedGames() const;

  // SIGTERM, and waited for: the hub is down.
  void stop();
  // Up again, at the address it had; whether it is.
  bool restart(std::string& why);

 private:
  HubServer() = default;
  bool serve(const std::string& listen, std::string& why);

  std::filesystem::path state_;
  std::optional<Tls> tls_;
  std::string classId_, joinCode_;
  std::string address_;  // host:port, as the hub said it listens
  pid_t pid_ = -1;
};

}  // namespace suite::testing
