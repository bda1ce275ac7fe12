// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace suite {

namespace fs = std::filesystem;

std::error_code makePrivateFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty()) return {};
  if (fs::is_directory(folder, error)) {
    // Not ours to change (another user's shared folder, an immutable one): the files in it still are.
    // Changed only when it differs: a change of mode is a write to the disk, at every game.
    if (folder.filename() == suiteFolderName && fs::status(folder, error).permissions() != fs::perms::owner_all)
      fs::permissions(folder, fs::perms::owner_all, error);
    return {};
  }
  if (const fs::path parent = folder.parent_path(); parent != folder)
    if (const std::error_code parentError = makePrivateFolder(parent)) return parentError;
  if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
  return error;
}

void makePrivateFile(const fs::path& file) {
  // A file that is there is never opened: closing any descriptor of a file
  // ends every POSIX lock this process holds on it, and SQLite keeps its
  // locks so. A connection already open on the file would lose them, and
  // another process could then take the file for unused and remove the
  // write-ahead log the connection still writes to.
  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status)) {
    if (status.permissions() != (fs::perms::owner_read | fs::perms::owner_write))
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, error);
    return;
  }
  // Read-only, so that a file that takes no writing is still made and left for its writer to refuse.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return;
  // Made under the umask, which may take from the mode.
  ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
}

}  // namespace suite
