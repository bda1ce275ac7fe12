// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a game's JSON, as a hub receives them. The
// reader must answer with a game or a reason, never crash or hang, and a game
// it reads must read back the same once written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/game_json_reader.h"
#include "record/record_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto game = suite::readGameJsonText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!game) {
    if (game.problem().empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string written = suite::gameJson(*game);
  const auto again = suite::readGameJsonText(written);
  if (!again || suite::gameJson(*again) != written) std::abort();
  return 0;
}
