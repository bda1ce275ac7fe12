// SPDX-License-Identifier: GPL-3.0-or-later
// A window or a page is titled after the program it shows, in capitals as
// the programs are known: "TAMBEL".
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace suite {

inline std::string programTitle(std::string_view programName) {
  std::string title(programName);
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return title;
}

}  // namespace suite
