// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/first_window_size.h"

#include <algorithm>

namespace suite {

namespace {

constexpr int pictureWidth = 320, pictureHeight = 240;
constexpr int usualTimes = 3;

// The largest multiple whose width and height take at most percent% of the area's.
int timesWithin(int usableWidth, int usableHeight, int percent) {
  return std::min(percent * usableWidth / (100 * pictureWidth), percent * usableHeight / (100 * pictureHeight));
}

}  // namespace

std::pair<int, int> firstWindowSize(int usableWidth, int usableHeight) {
  if (usableWidth <= 0 || usableHeight <= 0) return {usualTimes * pictureWidth, usualTimes * pictureHeight};
  int times = timesWithin(usableWidth, usableHeight, 85);
  if (times < usualTimes) times = std::clamp(timesWithin(usableWidth, usableHeight, 90), 1, usualTimes);
  return {times * pictureWidth, times * pictureHeight};
}

}  // namespace suite
