/*
 * Runs an Xvfb server for as long as an object owns it. XvfbDisplay::start walks a range of
 * display numbers and tryDisplay makes one attempt: it spawns the server, waits on a pipe for its
 * ready line and passes pid and name to an XvfbDisplay, whose destructor terminates and reaps the
 * process. Two helpers stand apart from this: a PATH lookup and a shell runner that captures
 * output.
 */
#include "tests/sdl/xvfb_display.h"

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

// Xvfb writes its display number to the -displayfd pipe once it accepts
// clients, and exits at once when the display is taken: no guessing, no sleeping.
std::unique_ptr<XvfbDisplay> tryDisplay(int number, std::string& why) {
  int fds[2];
  if (pipe(fds) != 0) {
    why = "cannot make a pipe";
    return nullptr;
  }
  const std::string display = ":" + std::to_string(number), fd = std::to_string(fds[1]);
  std::vector<std::string> args{"Xvfb", display, "-nolisten", "tcp", "-screen", "0", "1280x1024x24", "-displayfd", fd};
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must stay alive and unchanged until the
  // spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. With this one closed, read returns 0 as soon as
  // Xvfb exits, so a taken display fails at once instead of after the timeout.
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
    why = "Xvfb did not start on " + display;
    return nullptr;
  }
  return std::make_unique<XvfbDisplay>(pid, display);
}

}  // namespace

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

std::unique_ptr<XvfbDisplay> XvfbDisplay::start(std::string& why) {
  // Each failed attempt overwrites why, so after nine failures it tells of display :99.
  for (int number = 91; number <= 99; ++number) {
    if (auto display = tryDisplay(number, why)) return display;
  }
  return nullptr;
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
  // Zero means a normal exit with code 0. A nonzero code or death by a signal gives false, with
  // the output filled in all the same.
  return status == 0;
}

}  // namespace suite::testing
