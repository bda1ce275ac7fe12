#include "programs/record_actions.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "programs/results_page.h"
#include "record/record_file.h"
#include "record/record_formats.h"

extern char** environ;

namespace suite {

namespace {

int failed(std::string_view program, const std::string& why, const ShowFailure& show = {}) {
  const std::string line = std::string(program) + ": " + why;
  std::fprintf(stderr, "%s\n", line.c_str());
  if (show) show(line);
  return 1;
}

// A full disk or a closed pipe is a failure, and says so.
int printed(std::string_view program, const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  const int error = errno;
  std::clearerr(stdout);
  return failed(program, std::string("cannot write to standard output: ") +
                             (error ? std::strerror(error) : "the output refused it"));
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

// A file of the user's own (mode 0600) in the temporary folder, left there
// for the browser, which may read it after this program has ended.
std::optional<std::string> temporaryPage(const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  std::string name = std::string(folder && *folder ? folder : "/tmp") + "/arithmetic-suite-results-XXXXXX.html";
  const int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return std::nullopt;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (::close(fd) == 0 && ok) return name;
  ::unlink(name.c_str());  // no part of a page of children's names is left
  return std::nullopt;
}

// Why the desktop did not take the file; nothing when it did.
std::optional<std::string> openWithDesktop(const std::string& file) {
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  if (const int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ); error != 0)
    return error == ENOENT ? "xdg-open, which gives it to the browser, is not installed (Debian's package xdg-utils)"
                           : std::string("xdg-open cannot be started: ") + std::strerror(error);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return "xdg-open was lost while it ran";
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (code == 0) return std::nullopt;
  return "xdg-open found no browser to show it (status " + std::to_string(code) + ")";
}

}  // namespace

int runRecordAction(const CommandLine& line, std::string_view program, const std::optional<std::string>& recordFile,
                    const ShowFailure& showFailure) {
  const ShowFailure show = line.action == CommandLine::Action::showResults ? showFailure : ShowFailure{};
  if (!recordFile) return failed(program, "there is no record: neither XDG_DATA_HOME nor HOME names a folder", show);
  const std::string& path = *recordFile;

  if (line.action == CommandLine::Action::forgetResults) {
    std::string problem;
    const bool removed = forgetRecord(path, problem);
    if (!problem.empty()) return failed(program, problem);
    return printed(program, removed ? "The record " + path + " is erased.\n" : "There was no record to erase.\n");
  }

  if (line.action == CommandLine::Action::sameChild || line.action == CommandLine::Action::separateChild) {
    const bool joining = line.action == CommandLine::Action::sameChild;
    const std::vector<std::string>& names = line.childNames;
    const std::optional<std::string> why =
        joining ? joinChildren(path, names[0], names[1]) : separateChild(path, names[0]);
    if (why) return failed(program, (joining ? "cannot join the names: " : "cannot separate the name: ") + *why);
    return printed(program, joining ? "The games of \"" + names[0] + "\" and \"" + names[1] + "\" are one child's.\n"
                                    : "The games of \"" + names[0] + "\" are no longer joined to another name's.\n");
  }

  if (line.action == CommandLine::Action::deviceName) {
    const std::string& name = line.deviceName;
    if (const std::optional<std::string> why = nameDevice(path, name))
      return failed(program, "cannot name the device: " + *why);
    return printed(program, name.empty() ? "The device's games carry no name now.\n"
                                         : "The device's games carry the name \"" + name + "\".\n");
  }

  const RecordRead read = readRecord(path);
  if (read.problem) return failed(program, "cannot read the record " + path + ": " + *read.problem, show);
  if (line.action == CommandLine::Action::results)
    return printed(program, line.resultsFormat == CommandLine::ResultsFormat::csv           ? recordCsv(read.games)
                            : line.resultsFormat == CommandLine::ResultsFormat::problemsCsv ? problemsCsv(read.games)
                                                                                            : recordTable(read.games));

  const std::optional<std::string> page = pageWithGames(resultsPageTemplate(), read.games);
  if (!page) return failed(program, "the results page it carries has no place for the games", show);
  if (line.action == CommandLine::Action::resultsPage) {
    if (!writeFile(line.resultsPageFile, *page)) return failed(program, "cannot write " + line.resultsPageFile);
    return 0;
  }
  const std::optional<std::string> file = temporaryPage(*page);
  if (!file) return failed(program, "cannot write the results page in the temporary folder", show);
  const std::optional<std::string> notOpened = openWithDesktop(*file);
  if (!notOpened) return 0;
  // The children's names are left nowhere for no one to read.
  std::remove(file->c_str());
  return failed(program,
                "the results page cannot be shown: " + *notOpened + ". \"" + std::string(program) +
                    " --results-page FILE\" writes it to a file any browser opens.",
                show);
}

}  // namespace suite
