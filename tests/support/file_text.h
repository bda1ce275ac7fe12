// SPDX-License-Identifier: GPL-3.0-or-later
// The whole of a file as the tests read it back: what a program wrote, a
// recording, a fixture. A file that cannot be opened reads as empty, which
// the test's own expectation then shows.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace suite::testing {

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace suite::testing
