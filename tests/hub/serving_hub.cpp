// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hub/serving_hub.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace suite::testing {

namespace {

// A start opens the store and binds a port: a fraction of a second, far
// longer on a busy machine.
constexpr auto startPatience = std::chrono::seconds(60);

}  // namespace

// Runs a program as a child process in a private temporary folder and follows it through a pipe
// and an error file. start() forks, sends standard output to the pipe and standard error to the
// file, then reads until the listening line yields the endpoint. pid_ and output_ are shared
// state: waitForEnd() clears pid_ once it has reaped the child, and the destructor kills a child
// that is still held, then removes the folder.
ServingHub::ServingHub(std::string program) : program_(std::move(program)) {
  std::string pattern = (std::filesystem::temp_directory_path() / "suite-hub-serve-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
  folder_ = pattern;
}

ServingHub::~ServingHub() {
  // The guard matters: kill() with -1 would signal every process this user may signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) ::close(output_);
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool ServingHub::start(const std::vector<std::string>& store, const std::vector<std::string>& serveOptions) {
  std::vector<std::string> argv = {program_};
  argv.insert(argv.end(), store.begin(), store.end());
  for (const char* word : {"serve", "--listen", "127.0.0.1:0"}) argv.emplace_back(word);
  argv.insert(argv.end(), serveOptions.begin(), serveOptions.end());
  int pipe[2];
  // Both ends close at exec, but the copy dup2 makes on descriptor 1 does not, so the program
  // keeps just its standard output.
  if (::pipe2(pipe, O_CLOEXEC) != 0) return false;
  const std::string errors = folder_ + "/errors";
  pid_ = ::fork();
  if (pid_ == 0) {
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errorFile < 0) ::_exit(126);
    ::dup2(pipe[1], 1);
    ::dup2(errorFile, 2);
    // The test's own signal mask and dispositions are not the hub's.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipe[1]);
  // Stored before the fork is checked, so the destructor closes it after a failed fork too.
  output_ = pipe[0];
  if (pid_ < 0) return false;
  // Its standard output up to the line that says where it listens.
  std::string said;
  const std::string listening = "listening on ";
  const auto until = std::chrono::steady_clock::now() + startPatience;
  std::size_t line = std::string::npos;
  // A read may stop inside the port number, so the newline after the address must have arrived as
  // well.
  while ((line = said.find(listening)) == std::string::npos || said.find('\n', line) == std::string::npos) {
    // One deadline covers all the reads; output that trickles in does not extend it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd readable{output_, POLLIN, 0};
    char buffer[256];
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) return false;
    const ssize_t read = ::read(output_, buffer, sizeof buffer);
    if (read <= 0) return false;  // it ended
    said.append(buffer, static_cast<std::size_t>(read));
  }
  const std::string address = said.substr(line + listening.size(), said.find('\n', line) - line - listening.size());
  const std::size_t colon = address.rfind(':');
  if (colon == std::string::npos) return false;
  endpoint_ = {address.substr(0, colon), static_cast<unsigned short>(std::stoi(address.substr(colon + 1)))};
  return true;
}

std::optional<int> ServingHub::waitForEnd(std::chrono::seconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (pid_ > 0) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The pid may be reused once reaped; clearing it keeps the destructor from killing a
      // stranger, and a later call returns nothing at once.
      pid_ = -1;
      // An end by SIGKILL, signal 9, gives 137.
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Checked after waitpid, so even a patience of zero looks once.
    if (std::chrono::steady_clock::now() >= until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

std::string ServingHub::errors() const {
  std::ifstream in(folder_ + "/errors", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace suite::testing
