// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs one program as a child process and hands back its exit status and what it wrote. The
// environment and argument arrays are built first, then the child points its standard streams at
// /dev/null and two files in a fresh temporary folder and executes the program. The parent waits
// for the end before it reads the files, so both texts are complete, and then removes the folder.
extern char** environ;

#include <algorithm>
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
  // Without a folder nothing is run, and the status stays at its initial -1.
  if (!::mkdtemp(folder.data())) return run;
  const std::string out = folder + "/out", errors = folder + "/errors";
  // Everything the child needs is made before the fork, where allocating is safe.
  std::vector<std::string> variables;
  for (char** variable = environ; *variable; ++variable) {
    const std::string text = *variable;
    const std::string name = text.substr(0, text.find('='));
    const auto named = [&name](const std::string& other) { return other == name; };
    const bool replaced =
        std::any_of(environment.begin(), environment.end(), [&named](const auto& set) { return named(set.first); });
    // A variable being replaced is dropped here and appended below, so its name does not stand in
    // the list twice.
    if (!replaced && std::none_of(unset.begin(), unset.end(), named)) variables.push_back(text);
  }
  for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);
  // These hold bare pointers into argv and variables, so neither may change from here to the fork.
  std::vector<char*> args, envp;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errorFile = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Nothing to read: a program that looks at its standard input must not take the test's terminal.
    const int nothing = ::open("/dev/null", O_RDONLY);
    if (outFile < 0 || errorFile < 0 || nothing < 0) ::_exit(126);
    ::dup2(nothing, 0);
    ::dup2(outFile, 1);
    ::dup2(errorFile, 2);
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  // A failed fork gives -1, which skips this block and leaves the status at -1.
  if (pid > 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program killed by SIGKILL, signal 9, gives 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = fileText(out);
    run.errors = fileText(errors);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return run;
}

}  // namespace suite::testing
