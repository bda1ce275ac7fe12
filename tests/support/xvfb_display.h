// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server for the tests that need a real window.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>

namespace suite::testing {

bool onPath(const std::string& program);

class XvfbDisplay {
 public:
  // On a display number the server picks itself, with one screen of `screen`
  // (width x height x depth); nothing, with `why` set, when none starts.
  static std::unique_ptr<XvfbDisplay> start(std::string& why, const std::string& screen = "1280x1024x24");
  // Takes over a running server, to stop it at the end.
  XvfbDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t pid_;
  std::string name_;
};

// The standard output of a shell command, and whether it succeeded.
bool runCommand(const std::string& command, std::string* output = nullptr);

}  // namespace suite::testing
