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

int failed(std::string_view program, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), why.c_str());
  return 1;
}

bool written(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0;
}

Outcome<> writeFile(const std::string& path, const std::string& text) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return {};
  return Failure{"cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string())};
}

// A file of the user's own (mode 0600) in the temporary folder, left there
// for the browser, which may read it after this program has ended.
Outcome<std::string> temporaryPage(const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  const std::string place = folder && *folder ? folder : "/tmp";
  std::string name = place + "/arithmetic-suite-results-XXXXXX.html";
  const auto cannot = [&place](int error) {
    return Failure{"cannot write the results page in " + place + ": " + std::strerror(error)};
  };
  const int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return cannot(errno);
  errno = 0;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int writeError = ok ? 0 : errno ? errno : ENOSPC;  // a short write: the disk is full
  if (::close(fd) != 0) return cannot(errno);
  if (!ok) return cannot(writeError);
  return name;
}

// xdg-open's status: 0 when the desktop took the file.
std::optional<int> openWithDesktop(const std::string& file) {
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return std::nullopt;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int runRecordAction(const CommandLine& line, std::string_view program, const std::optional<std::string>& recordFile) {
  if (!recordFile) return failed(program, "there is no record: neither XDG_DATA_HOME nor HOME names a folder");
  const std::string& path = *recordFile;

  if (line.action == CommandLine::Action::forgetResults) {
    const Outcome<bool> removed = forgetRecord(path);
    if (!removed) return failed(program, removed.problem());
    const std::string said = *removed ? "The record " + path + " is erased.\n" : "There was no record to erase.\n";
    return written(stdout, said) ? 0 : 1;
  }

  const Outcome<std::vector<KeptGame>> read = readRecord(path);
  if (!read) return failed(program, "cannot read the record " + path + ": " + read.problem());
  const std::vector<KeptGame>& games = *read;
  if (line.action == CommandLine::Action::results) {
    const std::string text =
        line.resultsFormat == CommandLine::ResultsFormat::csv ? recordCsv(games) : recordTable(games);
    return written(stdout, text) ? 0 : 1;
  }

  const Outcome<std::string> page = pageWithGames(resultsPageTemplate(), games);
  if (!page) return failed(program, "the results page it carries " + page.problem());
  if (line.action == CommandLine::Action::resultsPage) {
    const Outcome<> saved = writeFile(line.resultsPageFile, *page);
    return saved ? 0 : failed(program, saved.problem());
  }
  const Outcome<std::string> file = temporaryPage(*page);
  if (!file) return failed(program, file.problem());
  const std::optional<int> status = openWithDesktop(*file);
  if (!status) return failed(program, "cannot start xdg-open to show " + *file);
  if (*status != 0)
    return failed(program, "xdg-open could not show " + *file + " (status " + std::to_string(*status) + ")");
  return 0;
}

}  // namespace suite
