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
  // Read-only, so that a file that takes no writing is still opened and left for its writer to refuse.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && (status.st_mode & 07777) != (S_IRUSR | S_IWUSR)) ::fchmod(fd, S_IRUSR | S_IWUSR);
  ::close(fd);
}

}  // namespace suite
