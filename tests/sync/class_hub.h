// SPDX-License-Identifier: GPL-3.0-or-later
// A class on a real hub of the test's own, for the device's tests: a state
// folder, one class made in it, and the hub serving it on the loopback (over
// https with the test's certificate when given), stopped and started again
// at the same address as a school's hub goes down and comes back.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/hub_process.h"

namespace suite::testing {

class ClassHub {
 public:
  struct Tls {
    std::string certificate, key;
  };
  // Nothing, with `why` set, when the hub cannot be had here.
  static std::unique_ptr<ClassHub> start(std::string& why, const std::optional<Tls>& tls = std::nullopt);
  ~ClassHub();
  ClassHub(const ClassHub&) = delete;
  ClassHub& operator=(const ClassHub&) = delete;

  std::string url() const;
  const std::string& joinCode() const { return made_.joinCode; }
  std::string classId() const { return std::to_string(made_.id); }
  // The hub's command line on its store, as in {"device", "list", "7"}.
  CommandRun command(const std::vector<std::string>& arguments) const { return hubCommand(store_, arguments); }
  // The class's games as the record's games CSV, its header first.
  std::string exportedGames() const { return command({"export", classId()}).out; }

  // SIGTERM, and waited for: the hub is down.
  void stop() { server_.stop(); }
  // Up again, at the address it had; whether it is.
  bool restart(std::string& why);

 private:
  ClassHub() = default;
  bool serve(const std::string& listen, std::string& why);

  std::string folder_;
  HubStore store_;
  MadeClass made_;
  std::optional<Tls> tls_;
  HubServer server_;
};

}  // namespace suite::testing
