// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>

namespace suite::hub {

namespace fs = std::filesystem;

OpenFile::~OpenFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

namespace {

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// The path with its %XX escapes undone; nothing when an escape is broken or
// stands for a byte no file name in the folder can hold.
std::optional<std::string> unescaped(std::string_view path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    char c = path[i];
    if (c == '%') {
      if (i + 2 >= path.size()) return std::nullopt;
      const auto high = hexDigit(path[i + 1]), low = hexDigit(path[i + 2]);
      if (!high || !low) return std::nullopt;
      c = static_cast<char>(*high * 16 + *low);
      i += 2;
    }
    if (c == '\0' || c == '\\') return std::nullopt;
    out += c;
  }
  return out;
}

// No part of the path may step up or stand still: "a/../b" and "a/./b" are
// refused rather than tidied, as no link to the page's files is written so.
bool stepsOnlyDown(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part(path.data() + start, end - start);
    if (part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

bool inside(const fs::path& file, const fs::path& folder) {
  const auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folderEnd == folder.end() && fileAt != file.end();
}

const NotServed noSuchFile{404, "the hub's page has no such file"};

}  // namespace

std::string_view contentTypeOf(const fs::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".png", "image/png"},
      {".css", "text/css; charset=utf-8"},
      {".data", "application/octet-stream"},
      // The menu file's text is in the PC's own character set's Latin letters.
      {".dat", "text/plain; charset=iso-8859-1"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  std::string ending = file.extension().string();
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& [known, type] : types)
    if (ending == known) return type;
  return "application/octet-stream";
}

std::variant<PageFile, NotServed> openPageFile(const fs::path& folder, std::string_view target) {
  const std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (path.empty() || path.front() != '/') return NotServed{400, "a request's path must begin with /"};
  std::optional<std::string> name = unescaped(path.substr(1));
  if (!name) return NotServed{400, "the request's path holds an escape that stands for no file's name"};
  if (!stepsOnlyDown(*name)) return noSuchFile;
  if (name->empty() || name->back() == '/') *name += "index.html";
  std::error_code error;
  const fs::path real = fs::canonical(folder / *name, error);
  if (error || !inside(real, folder)) return noSuchFile;
  // Without waiting (a named pipe would wait for a writer) and never through a
  // link swapped in since the look; what was opened is judged again.
  const int descriptor = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return noSuchFile;
  OpenFile file(descriptor, 0);
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return noSuchFile;
  char tag[64];
  std::snprintf(tag, sizeof tag, "\"%llx-%llx.%lx\"", static_cast<unsigned long long>(status.st_size),
                static_cast<unsigned long long>(status.st_mtim.tv_sec), static_cast<long>(status.st_mtim.tv_nsec));
  return PageFile{OpenFile(file.release(), static_cast<std::uint64_t>(status.st_size)), contentTypeOf(real),
                  real.lexically_relative(folder).string(), tag};
}

}  // namespace suite::hub
