// SPDX-License-Identifier: GPL-3.0-or-later
// The page keeps its games in the browser (IndexedDB), with the same fields
// as the window's record file.
#include "platform/web/web_record.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/web/web_platform.h"
#include "record/record_formats.h"

namespace suite {

void WebPlatform::keepResult(const GameResult& result) {
  if (!suite_record_keeps()) return;
  const std::unique_ptr<char, decltype(&std::free)> device(suite_record_device(), &std::free);
  suite_record_keep(gameJson(stampGame(result, device.get(), std::time(nullptr))).c_str());
}

}  // namespace suite
