// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace suite::testing {

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      const std::vector<std::string>& unset) {
  // Files, not pipes: a program that fills one stream while the test reads the other cannot stall.
  std::string folder = (std::filesystem::temp_directory_path() / "suite-run-XXXXXX").string();
  ProgramRun run;
  if (!::mkdtemp(folder.data())) return run;
  const std::string out = folder + "/out", errors = folder + "/errors";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFile < 0 || errorFile < 0) ::_exit(126);
    ::dup2(outFile, 1);
    ::dup2(errorFile, 2);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unset) ::unsetenv(name.c_str());
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = fileText(out);
    run.errors = fileText(errors);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

}  // namespace suite::testing
