// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a text file safely: opened once, without blocking, checked to be a
// plain file on the opened descriptor, and read no further than a limit, so
// that a pipe, a device or a file swapped in after a look can neither hang
// nor flood the reader. Every failure is an outcome, never an exception.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace suite {

// A name without a folder in it: no slash, no backslash, not . or ..
bool isPlainFileName(const std::string& name);

// A menu file is a few hundred bytes; anything this large is not one.
inline constexpr std::size_t largestTextFile = std::size_t{1} << 20;

struct TextFileRead {
  enum class Outcome { read, missing, notPlainFile, tooLarge, unreadable };
  Outcome outcome = Outcome::missing;
  std::string text;    // read: the whole file
  std::string detail;  // notPlainFile: what it is ("a folder"); unreadable: the system's reason

  bool ok() const { return outcome == Outcome::read; }
};

// The file at `path`, links followed.
TextFileRead readTextFileAt(const std::filesystem::path& path);

// A file of `directory` by a plain name, never a path; when no file has that
// exact name, one whose name differs only in the case of letters is read, as
// the old system found its files.
TextFileRead readTextFileIn(const std::string& directory, const std::string& name);

}  // namespace suite
