// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first size from the desktop's work area.
#include "platform/sdl/first_window_size.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

// Checks the first window size as a whole multiple of 320 x 240, chosen from a table of work
// areas, including ones too small for a single multiple and one of zero size.
TEST(FirstWindowSizeRule, TheLargestWholeMultipleWithinTheWorkArea) {
  struct Case {
    int usableWidth, usableHeight;
    std::pair<int, int> window;
    const char* why;
  };
  // At 2560 x 1440, 85% of the height is 1224, which holds five times 240, so 1200. At 820 high,
  // 85% is 697 but 90% is 738, so 720 still fits; at 740 even 90% is only 666.
  const Case cases[] = {
      {3840, 2160, {2240, 1680}, "4K: 7 times, the height's 85%"},
      {3840, 2120, {2240, 1680}, "4K with a panel"},
      {2560, 1440, {1600, 1200}, "5 times"},
      {1920, 1050, {960, 720}, "a usual desktop: 3 times"},
      {1280, 1024, {960, 720}, "3 times"},
      {1280, 820, {960, 720}, "more than 85% of the height, yet within 90%: never less than 3 times then"},
      {1366, 740, {640, 480}, "a small laptop: less than 3 times"},
      {800, 600, {640, 480}, "2 times"},
      {640, 480, {320, 240}, "once"},
      {200, 100, {320, 240}, "never less than once"},
      {0, 0, {960, 720}, "nothing known of the desktop"},
  };
  for (const Case& c : cases) EXPECT_EQ(firstWindowSize(c.usableWidth, c.usableHeight), c.window) << c.why;
}

}  // namespace
}  // namespace suite
