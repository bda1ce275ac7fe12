#include "platform/local_clock.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

TEST(TickWait, sleepsToJustPastTheNextClockTick) {
  EXPECT_EQ(millisecondsToNextTick(0.0), 55);                  // a whole tick is 54.9 ms
  EXPECT_EQ(millisecondsToNextTick(1 / 18.2 - 0.0101), 11);    // rounded up, into the next tick
  EXPECT_EQ(millisecondsToNextTick(100 / 18.2 - 0.00001), 1);  // never 0: that would spin
  EXPECT_EQ(millisecondsToNextTick(86399.9955), 5);            // the last tick ends at midnight
}

}  // namespace
}  // namespace suite
