// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/spoken_words.h"

#include <stdexcept>

namespace suite {

// Scans the table for the id, passes that row's context and English through trc, then has filled
// put in the values; an id with no row throws std::logic_error.
std::string spoken(SpokenWords words, std::initializer_list<std::string_view> values) {
  for (const SpokenEntry& entry : spokenTable) {
    if (entry.words == words) return filled(trc(entry.id, entry.english), values);
  }
  throw std::logic_error("no spoken words of id " + std::to_string(static_cast<int>(words)));
}

}  // namespace suite
