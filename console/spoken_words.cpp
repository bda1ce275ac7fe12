// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/spoken_words.h"

#include <stdexcept>

namespace suite {

std::string spoken(SpokenWords words, std::initializer_list<std::string_view> values) {
  for (const SpokenEntry& entry : spokenTable) {
    if (entry.words != words) continue;
    std::string sentence(entry.english);
    int number = 1;
    for (const std::string_view value : values) {
      const std::string mark = "{" + std::to_string(number++) + "}";
      if (const std::size_t at = sentence.find(mark); at != std::string::npos) sentence.replace(at, mark.size(), value);
    }
    return sentence;
  }
  throw std::logic_error("no spoken words of id " + std::to_string(static_cast<int>(words)));
}

}  // namespace suite
