// SPDX-License-Identifier: GPL-3.0-or-later
// A record's file made its user's only, without taking from a connection that
// has it open: SQLite keeps its locks on a database as POSIX locks, which end
// when the process closes any descriptor of the file. A connection that lost
// them lets another process take the database for unused and remove the
// write-ahead log it goes on writing to: every game written after is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "record/private_folder.h"
#include "tests/record/record_folder.h"

namespace suite {
namespace {

using testing::RecordFolder;
namespace fs = std::filesystem;

constexpr auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

// A lock on the file's first byte, as a connection's.
struct flock firstByte(short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  return lock;
}

// Whether another process finds the file's first byte locked.
bool lockedForOthers(const std::string& path) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock probe = firstByte(F_WRLCK);
    ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PrivateFile, AFileThisProcessHasLockedIsTightenedAndKeepsItsLocks) {
  RecordFolder folder;
  const std::string path = folder.file();
  makePrivateFile(path);
  ASSERT_EQ(fs::status(path).permissions(), ownerOnly);
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock lock = firstByte(F_WRLCK);
  ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
  ASSERT_TRUE(lockedForOthers(path));
  // Loosened since, as a copy a parent made may be; then made private again, as each new connection does.
  fs::permissions(path, ownerOnly | fs::perms::group_read | fs::perms::others_read);
  makePrivateFile(path);
  EXPECT_EQ(fs::status(path).permissions(), ownerOnly);
  EXPECT_TRUE(lockedForOthers(path)) << "making the file private ended this process's lock on it";
  ::close(fd);
}

}  // namespace
}  // namespace suite
