// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "base/catalogue.h"

namespace suite {

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal would otherwise run past the end of a shorter
  // b. The casts matter too: tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

TextFileRead failed(TextFileRead::Outcome outcome, std::string detail = {}) {
  TextFileRead result;
  result.outcome = outcome;
  result.detail = std::move(detail);
  return result;
}

TextFileRead unreadable(int error) { return failed(TextFileRead::Outcome::unreadable, std::strerror(error)); }

// TRANSLATORS: what a file the suite would read is instead, as in "it is not a plain file: it is a folder".
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return std::string(trUtf8("a folder"));
  if (S_ISFIFO(mode)) return std::string(trUtf8("a named pipe"));
  if (S_ISSOCK(mode)) return std::string(trUtf8("a socket"));
  if (S_ISCHR(mode) || S_ISBLK(mode)) return std::string(trUtf8("a device"));
  return std::string(trUtf8("neither a file nor a folder"));
}

// Closes the descriptor on every way out of readTextFileAt. Not copyable, since a second owner
// would close the same number again, by then perhaps another file's.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool isPlainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "." &&
         name != "..";
}

TextFileRead readTextFileAt(const std::filesystem::path& path) {
  // Non-blocking, so that opening a pipe no one writes to, or a serial line,
  // returns at once; never the controlling terminal.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    // ENOTDIR means that something before the last part of the path is no folder, so no file can
    // be there either.
    if (error == ENOENT || error == ENOTDIR) return failed(TextFileRead::Outcome::missing);
    return unreadable(error);
  }
  // What was opened is what is judged, whatever the name points to by now.
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return unreadable(errno);
  if (!S_ISREG(status.st_mode)) return failed(TextFileRead::Outcome::notPlainFile, kindOf(status.st_mode));
  if (status.st_size > static_cast<off_t>(largestTextFile)) return failed(TextFileRead::Outcome::tooLarge);

  // One byte past the limit tells a file that grew since fstat.
  TextFileRead result;
  result.outcome = TextFileRead::Outcome::read;
  result.text.resize(largestTextFile + 1);
  std::size_t have = 0;
  // A read may give less than asked, so only 0 ends the file. For 300 bytes, one read may give
  // 300, the next 0, and the text is cut to 300.
  while (have < result.text.size()) {
    const ssize_t got = ::read(file.get(), result.text.data() + have, result.text.size() - have);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    have += static_cast<std::size_t>(got);
  }
  if (have > largestTextFile) return failed(TextFileRead::Outcome::tooLarge);
  result.text.resize(have);
  return result;
}

TextFileRead readTextFileIn(const std::string& directory, const std::string& name) {
  if (!isPlainFileName(name)) return failed(TextFileRead::Outcome::missing);
  const std::filesystem::path dir = directory.empty() ? "." : directory;
  TextFileRead exact = readTextFileAt(dir / name);
  // Only a missing name goes on to the other spellings: a folder or an unreadable file of the
  // exact name is the answer itself.
  if (exact.outcome != TextFileRead::Outcome::missing) return exact;
  std::error_code error;
  // If several names differ only in case, the first one listed wins, in no promised order. An
  // error while listing ends the loop and leaves the outcome missing.
  for (std::filesystem::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error))
    if (sameIgnoringCase(entry->path().filename().string(), name)) return readTextFileAt(entry->path());
  return exact;
}

}  // namespace suite
