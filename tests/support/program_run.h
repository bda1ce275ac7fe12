// SPDX-License-Identifier: GPL-3.0-or-later
// A command-line program run to its end by a test: what it wrote on each
// stream and its exit status.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace suite::testing {

struct ProgramRun {
  int status = -1;  // 128 + the signal when one ended it
  std::string out;
  std::string errors;
};

// `environment` is set over the test's own; the names in `unset` are taken out of it.
ProgramRun runProgram(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment = {},
                      const std::vector<std::string>& unset = {});

}  // namespace suite::testing
