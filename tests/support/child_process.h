// A program a test starts and ends by its own process id. Every program a test
// starts gets folders of the test's own for its data and settings
// (XDG_DATA_HOME, XDG_CONFIG_HOME), so that no test writes into the folders of
// the user who runs it.
#pragma once

#include <sys/types.h>

#include <chrono>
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

  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

  // The exit status once the process has ended (128 + the signal when one
  // ended it), waiting at most `limit`.
  std::optional<int> waitFor(std::chrono::milliseconds limit);

  void stop();

 private:
  pid_t pid_ = -1;
  std::vector<std::pair<std::string, std::string>> environment_;
};

// The folder of the test's own, made once per test process and removed when
// it ends, that holds data/ and config/ for the programs it starts.
const std::string& testUserFolder();

}  // namespace suite::testing
