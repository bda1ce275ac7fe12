// SPDX-License-Identifier: GPL-3.0-or-later
// A program a test starts and ends by its own process id. Every program a test
// starts gets folders of the test's own for its data and settings
// (XDG_DATA_HOME, XDG_CONFIG_HOME), so that no test writes into the folders of
// the user who runs it, and speaks English (LANGUAGE=en) whatever the locale.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace suite::testing {

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(); }

  // `directory` empty: the test's own; `errors` empty: standard error is dropped;
  // `keepOpen`: a descriptor the program inherits (all others above 2 are closed).
  bool start(const std::vector<std::string>& argv, const std::string& directory, const std::string& errors,
             int keepOpen = -1);

  // Set in the program's environment, over the test's own folders.
  void setEnvironment(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
  }
  // A file for its standard output, which is dropped otherwise.
  void setOutput(std::string path) { output_ = std::move(path); }

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

  // The exit status once the process has ended (128 + the signal when one
  // ended it), waiting at most `limit`.
  std::optional<int> waitFor(std::chrono::milliseconds limit);

  // The processor time it has used, all its threads, in seconds: so far while
  // it runs, in all once it has ended and been waited for.
  double cpuSeconds() const;

  void stop();

 private:
  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::string>> environment_;
  std::string output_;
  double endedCpuSeconds_ = 0;
};

// How a program that a test asked to end did end. Only its shape is held, never
// its speed: it ended within a generous time, with status 0, and did not spin
// while ending (its processor time from the request on stays small).
struct Ending {
  std::optional<int> status;  // nothing: still running after the patience
  double cpuSeconds = 0;
  // What is wrong with the ending; empty when nothing is.
  std::string fault() const;
};

inline constexpr auto endPatience = std::chrono::seconds(20);

Ending askToEnd(Child& program, const std::function<void()>& ask);

// The folder of the test's own, made once per test process and removed when
// it ends, that holds data/ and config/ for the programs it starts.
const std::string& testUserFolder();

}  // namespace suite::testing
