// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a menu file. The reader must answer with a
// menu or a reason, never crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "menu_file/menu_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto menu = suite::parseMenuFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (menu) {
    if (menu->count < 1 || menu->count > suite::mostMenuEntries) std::abort();
    for (const auto& entry : menu->entries)
      if (entry.title.size() > suite::longestMenuField || entry.program.size() > suite::longestMenuField) std::abort();
  } else if (menu.problem().empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
