// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/local_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/platform.h"

namespace suite {

double localSecondsOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const auto fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  // A leap second is held at :59 so the day never reaches 86400.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + std::min(local.tm_sec, 59) + fraction;
}

}  // namespace suite
