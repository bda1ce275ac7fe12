// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace suite::testing {

namespace {

struct UserFolder {
  UserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-test-user-XXXXXX").string();
    // A test that cannot have its own folder must not fall back on the user's.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
    path = pattern;
    std::error_code ignored;
    for (const char* sub : {"/data", "/config"}) std::filesystem::create_directories(path + sub, ignored);
  }
  ~UserFolder() {
    std::error_code ignored;
    // Only the process that made it; a forked child that returns from main must leave it.
    if (!path.empty() && ::getpid() == owner) std::filesystem::remove_all(path, ignored);
  }
  std::string path;
  pid_t owner = ::getpid();
};

}  // namespace

const std::string& testUserFolder() {
  static const UserFolder folder;
  return folder.path;
}

bool Child::start(const std::vector<std::string>& argv, const std::string& directory, const std::string& errors,
                  int keepOpen) {
  const std::string dataHome = testUserFolder() + "/data", configHome = testUserFolder() + "/config";
  pid_ = ::fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // A test that opened the window holds the quit signals blocked; a program it starts must not.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (!directory.empty() && ::chdir(directory.c_str()) != 0) ::_exit(127);
    ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    // English whatever the locale of the machine running the tests; a test may ask for another.
    ::setenv("LANGUAGE", "en", 1);
    for (const auto& [name, value] : environment_) ::setenv(name.c_str(), value.c_str(), 1);
    const int err = ::open(errors.empty() ? "/dev/null" : errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (err >= 0) ::dup2(err, 2);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) ::dup2(null, 0);
    const int out = output_.empty() ? null : ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) ::dup2(out, 1);
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepOpen) ::close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return true;
}

std::optional<int> Child::waitFor(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + limit;
  if (pid_ <= 0) return std::nullopt;
  do {
    int status = 0;
    rusage used{};
    if (::wait4(pid_, &status, WNOHANG, &used) == pid_) {
      pid_ = -1;
      endedCpuSeconds_ = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                         static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (Clock::now() < until);
  return std::nullopt;
}

double Child::cpuSeconds() const {
  if (pid_ <= 0) return endedCpuSeconds_;
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // After the command's name, which may hold spaces, in brackets: utime and stime are fields 14 and 15.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

namespace {

// Ending takes a fraction of this, the sanitizer's leak check included; a
// spin in an ending that still ends within the patience takes seconds.
constexpr double endingCpuLimitSeconds = 2.0;

}  // namespace

std::string Ending::fault() const {
  if (!status) return "still running " + std::to_string(endPatience.count()) + " s after it was asked to end";
  std::string fault;
  if (*status != 0) fault = "ended with status " + std::to_string(*status);
  if (cpuSeconds > endingCpuLimitSeconds)
    fault += (fault.empty() ? "" : "; ") + std::string("spent ") + std::to_string(cpuSeconds) +
             " s of processor time ending";
  return fault;
}

Ending askToEnd(Child& program, const std::function<void()>& ask) {
  const double before = program.cpuSeconds();
  ask();
  Ending ending;
  ending.status = program.waitFor(endPatience);
  ending.cpuSeconds = program.cpuSeconds() - before;
  return ending;
}

void Child::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace suite::testing
