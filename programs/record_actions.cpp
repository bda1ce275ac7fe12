// SPDX-License-Identifier: GPL-3.0-or-later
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

#include "base/catalogue.h"
#include "programs/results_page.h"
#include "record/adult_message.h"
#include "record/record_file.h"
#include "record/record_formats.h"
#include "sync/hub_join.h"
#include "sync/hub_status.h"

// Carries out the actions on the record of games and the joining of a class, each ending in an
// exit status of 0 or 1. runRecordAction first settles where the record is, then deals with the
// actions that do not need the list of games, and only after those reads the record for the
// printed lists and the web page. Text that was asked for goes to stdout through printed; failures
// go to stderr through failed, which can also hand the line to a callback. joinClassHub uses the
// same two helpers, and its caller opens the suite only on 0.
extern char** environ;

namespace suite {

namespace {

// The result is 1 whatever happens, so a caller can report and return in one statement. Without a
// callback, the line goes to stderr alone.
int failed(std::string_view program, const std::string& why, const ShowFailure& show = {}) {
  const std::string line = std::string(program) + ": " + why;
  std::fprintf(stderr, "%s\n", line.c_str());
  if (show) show(line);
  return 1;
}

// A full disk or a closed pipe is a failure, and says so.
int printed(std::string_view program, const std::string& text) {
  // Cleared first, so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  // fwrite may only fill the buffer, and a full disk then shows up at the flush, so success needs
  // both.
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
  // Kept before the next calls can change it.
  const int error = errno;
  std::clearerr(stdout);
  return failed(program, cannotWriteOutput(error));
}

// One test at the end covers opening, writing and closing, because a stream that fails at any of
// them stays failed. The close has to come before the test, since buffered text may reach the disk
// only then.
Outcome<> writeFile(const std::string& path, const std::string& text) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out) return {};
  // TRANSLATORS: {1} is a file, {2} the system's reason.
  return Failure{errno ? filled(trUtf8("cannot write {1}: {2}"), {path, std::strerror(errno)})
                       : filled(trUtf8("cannot write {1}"), {path})};
}

// A file of the user's own (mode 0600) in the temporary folder, left there
// for the browser, which may read it after this program has ended.
Outcome<std::string> temporaryPage(const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the name would begin at the root folder.
  const std::string place = folder && *folder ? folder : "/tmp";
  std::string name = place + "/arithmetic-suite-results-XXXXXX.html";
  const auto cannot = [&place](int error) {
    return Failure{filled(trUtf8("cannot write the results page in {1}: {2}"), {place, std::strerror(error)})};
  };
  // The 5 is the length of ".html", the part after the six X's. mkstemps writes the real name over
  // the X's in this string, so name afterwards holds the file that was made.
  const int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return cannot(errno);
  errno = 0;
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int writeError = ok ? 0 : errno ? errno : ENOSPC;  // a short write: the disk is full
  // Closed whether or not the write worked, so the descriptor is not left open on the failing
  // path.
  const bool closed = ::close(fd) == 0;
  // Saved before unlink can change errno; it is used only when the close was what failed.
  const int closeError = errno;
  if (closed && ok) return name;
  ::unlink(name.c_str());  // no part of a page of children's names is left
  // If the write went through, only the close can have failed, so its error is the one to tell.
  return cannot(ok ? closeError : writeError);
}

// The file given to the desktop, or why the desktop did not take it.
Outcome<> openWithDesktop(const std::string& file) {
  // posix_spawnp takes char* for historical reasons and does not change the strings, hence the
  // casts. The list must end in a null pointer.
  std::vector<char*> argv = {const_cast<char*>("xdg-open"), const_cast<char*>(file.c_str()), nullptr};
  pid_t pid = 0;
  // The error is the return value, not errno. The p in the name means that xdg-open is looked for
  // along PATH.
  if (const int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ); error != 0)
    return Failure{error == ENOENT
                       ? std::string(trUtf8(
                             "xdg-open, which gives it to the browser, is not installed (Debian's package xdg-utils)"))
                       : filled(trUtf8("xdg-open cannot be started: {1}"), {std::strerror(error)})};
  int status = 0;
  // Waits for xdg-open to end, since its exit status is the only sign of whether the page was
  // taken.
  if (::waitpid(pid, &status, 0) != pid) return Failure{std::string(trUtf8("xdg-open was lost while it ran"))};
  // A death by signal becomes 128 plus its number, as in a shell: signal 15 gives 143. It can
  // therefore never pass for the 0 of success.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (code == 0) return {};
  return Failure{filled(trUtf8("xdg-open found no browser to show it (status {1})"), {std::to_string(code)})};
}

}  // namespace

int runRecordAction(const CommandLine& line, std::string_view program, const std::optional<std::string>& recordFile,
                    const ShowFailure& showFailure) {
  // Only --show-results gets the callback; for every other action show is empty and the failure
  // stays in the terminal.
  const ShowFailure show = line.action == CommandLine::Action::showResults ? showFailure : ShowFailure{};
  if (!recordFile)
    return failed(program, std::string(trUtf8("there is no record: neither XDG_DATA_HOME nor HOME names a folder")),
                  show);
  const std::string& path = *recordFile;

  // This and the next three actions return before readRecord, so a failure to read the list of
  // games does not stop them.
  if (line.action == CommandLine::Action::forgetResults) {
    const Outcome<bool> removed = forgetRecord(path);
    if (!removed) return failed(program, removed.problem());
    // Finding nothing to erase is no failure: the message differs, but the status is still 0.
    return printed(program, *removed ? filled(trUtf8("The record {1} is erased.\n"), {path})
                                     : std::string(trUtf8("There was no record to erase.\n")));
  }

  if (line.action == CommandLine::Action::sameChild || line.action == CommandLine::Action::separateChild) {
    const bool joining = line.action == CommandLine::Action::sameChild;
    const std::vector<std::string>& names = line.childNames;
    // Relies on parseCommandLine having put two names in for joining and one for separating; the
    // vector is not checked here.
    const Outcome<> changed = joining ? joinChildren(path, names[0], names[1]) : separateChild(path, names[0]);
    if (!changed)
      return failed(program,
                    filled(joining ? trUtf8("cannot join the names: {1}") : trUtf8("cannot separate the name: {1}"),
                           {changed.problem()}));
    return printed(program,
                   joining
                       ? filled(trUtf8("The games of \"{1}\" and \"{2}\" are one child's.\n"), {names[0], names[1]})
                       : filled(trUtf8("The games of \"{1}\" are no longer joined to another name's.\n"), {names[0]}));
  }

  if (line.action == CommandLine::Action::hubStatus) {
    const Outcome<std::string> status = hubStatusText(path);
    return status ? printed(program, *status) : failed(program, status.problem());
  }

  if (line.action == CommandLine::Action::deviceName) {
    const std::string& name = line.deviceName;
    if (const Outcome<> named = nameDevice(path, name); !named)
      return failed(program, filled(trUtf8("cannot name the device: {1}"), {named.problem()}));
    // An empty name is passed on like any other and takes the name away, so only the message has
    // to tell the two cases apart.
    return printed(program, name.empty() ? std::string(trUtf8("The device's games carry no name now.\n"))
                                         : filled(trUtf8("The device's games carry the name \"{1}\".\n"), {name}));
  }

  // Only --results, --results-page and --show-results come this far. They share one reading, and
  // show is empty for the first two.
  const Outcome<std::vector<KeptGame>> read = readRecord(path);
  if (!read) return failed(program, filled(trUtf8("cannot read the record {1}: {2}"), {path, read.problem()}), show);
  const std::vector<KeptGame>& games = *read;

  if (line.action == CommandLine::Action::results)
    return printed(program, line.resultsFormat == CommandLine::ResultsFormat::csv           ? recordCsv(games)
                            : line.resultsFormat == CommandLine::ResultsFormat::problemsCsv ? problemsCsv(games)
                                                                                            : recordTable(games));

  // The page speaks the language the suite speaks, whatever the browser's.
  const Outcome<std::string> page = pageWithGames(resultsPageTemplate(), games, runningLanguage());
  // TRANSLATORS: {1} is what is wrong with the results page the program carries.
  if (!page) return failed(program, filled(trUtf8("the results page it carries {1}"), {page.problem()}), show);
  // Writes to the path the adult gave and prints nothing when it works.
  if (line.action == CommandLine::Action::resultsPage) {
    const Outcome<> saved = writeFile(line.resultsPageFile, *page);
    return saved ? 0 : failed(program, saved.problem());
  }
  const Outcome<std::string> file = temporaryPage(*page);
  // Nothing needs removing here, since temporaryPage deletes its own file when it fails.
  if (!file) return failed(program, file.problem(), show);
  const Outcome<> opened = openWithDesktop(*file);
  if (opened) return 0;
  // The children's names are left nowhere for no one to read.
  std::remove(file->c_str());
  // TRANSLATORS: {1} is why the browser did not show it, {2} the program's name.
  return failed(program,
                filled(trUtf8("the results page cannot be shown: {1}. \"{2} --results-page FILE\" writes it to a file "
                              "any browser opens."),
                       {opened.problem(), program}),
                show);
}

// Each step needs the one before it: a place for the record, then a usable endpoint, then the
// joining itself. The first that fails ends it with the reason.
int joinClassHub(const CommandLine::HubJoin& join, std::string_view program,
                 const std::optional<std::string>& recordFile) {
  // Puts the same opening before each reason and passes on the 1 from failed, so each check below
  // is a single return.
  const auto cannot = [&](const std::string& why) {
    // TRANSLATORS: {1} says why, as "the hub refused the join code: ...".
    return failed(program, filled(trUtf8("cannot join the class: {1}"), {why}));
  };
  if (!recordFile) return cannot(std::string(trUtf8("neither XDG_DATA_HOME nor HOME names a folder for the record")));
  const Outcome<HubEndpoint> hub = hubEndpoint(join.url, join.caFile);
  if (!hub) return cannot(hub.problem());
  HubClient client;
  // The record's path goes along with the hub and the code; the Membership that comes back
  // supplies the class name and address for the message.
  const Outcome<Membership> joined = joinClass(*recordFile, *hub, join.code, client);
  if (!joined) return cannot(joined.problem());
  // TRANSLATORS: {1} is the class's name, {2} the hub's address.
  return printed(program, filled(trUtf8("This computer has joined the class \"{1}\" at {2}; its games are sent "
                                        "there after each game.\n"),
                                 {joined->className, joined->hubUrl}));
}

}  // namespace suite
