// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace suite::testing {

namespace {

// Loose: a loaded machine may take a while to bring a server up.
constexpr int startTimeoutMilliseconds = 20000;

// Xvfb takes the first free display itself and writes its number to the
// -displayfd pipe once it accepts clients: no guessing, no sleeping, and any
// number of tests may start servers side by side.
std::unique_ptr<XvfbDisplay> startServer(std::string& why, const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "cannot make a pipe";
    return nullptr;
  }
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args{"Xvfb", "-nolisten", "tcp", "-screen", "0", screen, "-displayfd", fd};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Not the quit signals a test that opened the window holds blocked: the server must hear SIGTERM.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    why = "cannot start Xvfb";
    return nullptr;
  }
  std::string answer;
  pollfd ready{fds[0], POLLIN, 0};
  char buffer[16];
  while (answer.find('\n') == std::string::npos && poll(&ready, 1, startTimeoutMilliseconds) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (answer.find('\n') == std::string::npos) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    why = "Xvfb did not start";
    return nullptr;
  }
  return std::make_unique<XvfbDisplay>(pid, ":" + answer.substr(0, answer.find('\n')));
}

}  // namespace

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::start(std::string& why, const std::string& screen) {
  return startServer(why, screen);
}

XvfbDisplay::~XvfbDisplay() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

bool runCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  const int status = pclose(pipe);
  if (output) *output = text;
  return status == 0;
}

}  // namespace suite::testing
