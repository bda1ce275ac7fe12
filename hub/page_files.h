// SPDX-License-Identifier: GPL-3.0-or-later
// The page's files as the hub serves them: only regular files inside the
// page's folder, whatever a request's path says (`..`, escaped or not, or a
// link that leads out of the folder), each with its content type.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace suite::hub {

// An open file, closed with it.
class OpenFile {
 public:
  OpenFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  OpenFile(OpenFile&& other) noexcept : descriptor_(other.release()), size_(other.size_) {}
  OpenFile& operator=(OpenFile&&) = delete;
  ~OpenFile();
  // The descriptor, now the caller's to close.
  int release() {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
  }
  std::uint64_t size() const { return size_; }

 private:
  int descriptor_;
  std::uint64_t size_;
};

struct PageFile {
  OpenFile file;
  std::string_view contentType;
  std::string name;  // its path in the folder, for the log
  // Changes whenever the file does (its size and time of change): a tablet
  // that has this version is told so (304) rather than sent it again.
  std::string entityTag;
};

// Why a path is not served: its HTTP status (400 a path no file can have,
// 404 no such file in the folder) and a sentence for the requester.
struct NotServed {
  unsigned status = 404;
  std::string why;
};

// The file a request's target (its path and any query) names in `folder`, a
// canonical path; "/" and every path ending in "/" name that folder's index.html.
std::variant<PageFile, NotServed> openPageFile(const std::filesystem::path& folder, std::string_view target);

// The content type of a file by its name's ending.
std::string_view contentTypeOf(const std::filesystem::path& file);

}  // namespace suite::hub
