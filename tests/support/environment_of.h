// SPDX-License-Identifier: GPL-3.0-or-later
// An environment made of a table, for the code that takes its variables
// through suite::Environment rather than from the process.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/text_file_search.h"

namespace suite::testing {

inline Environment environmentOf(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace suite::testing
