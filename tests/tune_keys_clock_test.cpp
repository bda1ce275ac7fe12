// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/tune.h"
#include "platform/headless/headless_platform.h"

namespace suite {
namespace {

// Exercises the console's tunes, keys, clock, idle waits and random numbers on simulated time.
// Nearly every test builds a HeadlessPlatform first, puts a Console on it, drives the console, and
// then compares what it returned with what the platform noted: ticks passed, tones scheduled,
// seconds elapsed. Key input comes from a script that withKeys turns into platform options. Times
// are in seconds, and tick is the step in which the console's clock moves.
constexpr double tick = 1 / ticksPerSecond;

HeadlessOptions withKeys(std::string_view script) {
  // A bad script fails the test through EXPECT, not ASSERT, because ASSERT returns without a value
  // and cannot be used in a function that returns one. The test then goes on with options that
  // hold no keys, so steps is dereferenced only after the check.
  auto steps = parseKeyScript(script);
  EXPECT_TRUE(steps) << steps.problem();
  HeadlessOptions options;
  if (steps) options.keys = *steps;
  return options;
}

// --- tunes -------------------------------------------------------------------

TEST(TuneTest, EveryTuneOfTheSuite) {
  const struct {
    const char* tune;
    std::vector<double> hertz;
    // Length of a note with its gap. A whole note lasts 2 s, so L30 gives 2/30 s and l64 gives
    // 2/64 = 0.03125 s.
    double noteSeconds;
  } cases[] = {
      {"mb L30 n35n40n45n40n45", {233.08, 311.13, 415.30, 311.13, 415.30}, 2.0 / 30},
      {"mb L15 n45n15n15", {415.30, 73.42, 73.42}, 2.0 / 15},
      {"mb l35 n45n40", {415.30, 311.13}, 2.0 / 35},
      {"Mbl64o3c", {261.63}, 0.03125},
      {"Mbl64o2c", {130.81}, 0.03125},
  };
  for (const auto& c : cases) {
    const ParsedTune parsed = parseTune(c.tune);
    // Stops the test on a wrong count, since the loop below indexes tones by the expected list.
    ASSERT_EQ(parsed.tones.size(), c.hertz.size()) << c.tune;
    for (std::size_t i = 0; i < c.hertz.size(); ++i) {
      const Tone& tone = parsed.tones[i];
      EXPECT_NEAR(tone.frequency, c.hertz[i], 0.005) << c.tune << " note " << i;
      // A note sounds for 7/8 of its length and is silent for the rest: at L15, about 0.1167 s of
      // sound in 0.1333 s.
      EXPECT_NEAR(tone.soundSeconds, c.noteSeconds * 7 / 8, 1e-9) << c.tune;
      EXPECT_NEAR(tone.soundSeconds + tone.silentSeconds, c.noteSeconds, 1e-9) << c.tune;
    }
  }
  double total = 0;
  for (const Tone& tone : parseTune("mb L15 n45n15n15").tones) total += tone.soundSeconds + tone.silentSeconds;
  EXPECT_NEAR(total, 0.4, 1e-9);
}

TEST(TuneTest, TheProgramGoesOnWhileATuneSoundsAndTunesQueueUp) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.playTune("mb L15 n45n15n15");
  console.playTune("Mbl64o3c");
  EXPECT_EQ(platform.ticks(), 0) << "playTune must not wait for its notes";
  ASSERT_EQ(platform.tones().size(), 4u);
  EXPECT_NEAR(platform.tones()[0].startSeconds, 0, 1e-9);
  EXPECT_NEAR(platform.tones()[1].startSeconds, 2.0 / 15, 1e-9);
  // Tone 3 is the first of the second tune. It starts after three notes of 2/15 s, which make 0.4
  // s.
  EXPECT_NEAR(platform.tones()[3].startSeconds, 0.4, 1e-9) << "a second tune waits for the first";

  // The queue ends at 0.4 + 0.03125 s, so two seconds leave the speaker idle and the next tune has
  // nothing to wait for.
  platform.advanceSeconds(2);
  console.playTune("Mbl64o2c");
  EXPECT_NEAR(platform.tones()[4].startSeconds, platform.elapsedSeconds(), 1e-9) << "an idle speaker plays at once";
}

// --- keys --------------------------------------------------------------------

TEST(KeyTest, NothingWaitingGivesEmptyTextAfterOnePoll) {
  HeadlessPlatform platform{withKeys("{wait 5}x")};
  Console console{platform};
  EXPECT_EQ(console.readKey(), Key{});
  EXPECT_LE(platform.ticks(), 1);
}

TEST(KeyTest, ExtendedKeysAreZeroAndTheScanCode) {
  HeadlessPlatform platform{withKeys("{left}{del}a{enter}{esc}{bs} ")};
  Console console{platform};
  // Order matters, as each read takes the next key of the script. Enter arrives as a carriage
  // return, not a line feed.
  for (const Key expected :
       {Key::extended(75), Key::extended(83), Key{'a'}, Key{'\r'}, Key{'\x1b'}, Key{'\b'}, Key{' '}})
    EXPECT_EQ(console.readKey(), expected);
}

TEST(KeyTest, TrappedArrowsRunTheirHandlerInsteadOfReachingReadKey) {
  HeadlessPlatform platform{withKeys("{up}{up}x")};
  Console console{platform};
  int runs = 0;
  // The handler runs while readKey is being called and itself plays a tune, so this also covers
  // calling back into the console from a trap.
  console.trapKey(TrapKey::up, [&] {
    ++runs;
    console.playTune("Mbl64o3c");
  });
  std::vector<Key> read;
  // Empty reads are dropped and x ends the loop. An arrow that slipped past its trap would be kept
  // in the list and fail the comparison.
  while (read.empty() || read.back() != Key{'x'})
    if (const Key key = console.readKey()) read.push_back(key);
  EXPECT_EQ(read, std::vector<Key>{Key{'x'}});
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(platform.tones().size(), 2u);
  for (const ScheduledTone& t : platform.tones()) EXPECT_NEAR(t.tone.frequency, 261.63, 0.005);
  EXPECT_GE(platform.tones()[1].startSeconds, platform.tones()[0].startSeconds + 0.03125 - 1e-9)
      << "the second note is queued after the first";

  console.untrapKey(TrapKey::up);
  // 72 is the scan code of the up arrow. With the trap gone it must come through readKey, and runs
  // must stay at 2.
  platform.addKeys({{Key::extended(72)}});
  EXPECT_EQ(console.readKey(), Key::extended(72));
  EXPECT_EQ(runs, 2);
}

TEST(KeyTest, FunctionKeysTypeTheirText) {
  const struct {
    // Tells a key given empty text, which types nothing, from one never assigned, which arrives as
    // its own scan code.
    bool assigned;
    std::string text;
    std::vector<Key> typed;
  } cases[] = {
      {true, "", {}},
      {true, "ab", {Key{'a'}, Key{'b'}}},
      {false, "", {Key::extended(59)}},  // unassigned: arrives as itself
  };
  for (const auto& c : cases) {
    HeadlessPlatform platform{withKeys("{f1}x")};
    Console console{platform};
    if (c.assigned) console.setFunctionKeyText(1, c.text);
    std::vector<Key> read;
    // x marks the end of the input and is not recorded, so no text in the cases may contain it.
    for (Key key; key != Key{'x'};)
      if (key = console.readKey(); key && key != Key{'x'}) read.push_back(key);
    EXPECT_EQ(read, c.typed) << c.text;
  }
}

// --- clock -------------------------------------------------------------------

// Noting the clock does not cost a tick; polling it again within that tick
// waits for the next, so a poll never spins.
TEST(ClockTest, MovesInTicksAndARepeatedPollOfTheSameTickWaitsForTheNext) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  const double first = console.secondsSinceMidnight();
  EXPECT_NEAR(first, 43200, tick);
  EXPECT_EQ(console.secondsSinceMidnight(), first) << "noting the clock again costs nothing";
  EXPECT_EQ(platform.ticks(), 0);
  double previous = first;
  for (int i = 1; i <= 20; ++i) {
    // Two reads of one tick are free and the third waits. The value of each tick is therefore read
    // twice per round: here, after the wait, and again at the end of the loop body.
    const double now = console.secondsSinceMidnight();
    EXPECT_NEAR(now * ticksPerSecond, std::round(now * ticksPerSecond), 1e-6);
    EXPECT_NEAR(now - previous, tick, 1e-9);
    EXPECT_EQ(platform.ticks(), i);
    previous = now;
    EXPECT_EQ(console.secondsSinceMidnight(), now);
  }
}

// The drills' pause, as they write it.
double waitSeconds(Console& console, double seconds) {
  const double start = console.secondsSinceMidnight();
  double elapsed = 0;
  while (elapsed < seconds) {
    elapsed = console.secondsSinceMidnight() - start;
    // Past midnight the clock restarts and the difference turns negative. From 86399.5 to 0.5 it
    // is -86399, and adding a day gives 1 s.
    if (elapsed < 0) elapsed += secondsPerDay;
  }
  return elapsed;
}

// A wait lasts the fewest whole ticks that make up its time, one after the
// other as well: 1.5 s is 28 ticks (27 would be 1.48 s), 2 s 37, 0.5 s 10.
TEST(ClockTest, AWaitLastsTheFewestWholeTicksThatMakeItsTime) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.secondsSinceMidnight();  // the start-up seeds the random numbers from the clock
  long long before = platform.ticks();
  for (const auto& [seconds, ticks] : {std::pair{1.5, 28}, {1.5, 28}, {2.0, 37}, {0.5, 10}}) {
    waitSeconds(console, seconds);
    // Counted from the end of the wait before, so a tick lost or gained between waits would show.
    EXPECT_EQ(platform.ticks() - before, ticks) << seconds;
    before = platform.ticks();
  }
}

TEST(ClockTest, AWaitAcrossMidnightLastsItsLength) {
  HeadlessOptions options;
  options.clockSeconds = 86399.5;
  options.maxSeconds = 10;
  HeadlessPlatform platform{options};
  Console console{platform};
  waitSeconds(console, 2);
  EXPECT_GE(platform.elapsedSeconds(), 2);
  // Allows two ticks over, as the wait starts between ticks and ends on one.
  EXPECT_LE(platform.elapsedSeconds(), 2 + 2 * tick);
  EXPECT_LT(console.secondsSinceMidnight(), 2) << "the clock went round midnight";
}

// What the console asks of the platform when a poll finds nothing: a wait for
// a key alone sleeps until input comes; a wait that also watches the clock,
// and a clock wait, sleep to the next tick.
class WaitRecorder : public HeadlessPlatform {
 public:
  // The script holds a wait and no key, so the key reads in the test below come back empty and
  // lead to an idle wait.
  WaitRecorder() : HeadlessPlatform(withKeys("{wait 60}")) {}
  void idleWait(WaitReason reason, std::optional<double> seconds) override {
    // Recorded before the base class does the actual waiting, which still has to happen for
    // simulated time to move.
    waits.push_back({reason, seconds});
    HeadlessPlatform::idleWait(reason, seconds);
  }
  struct Wait {
    WaitReason reason;
    // Empty when the wait has no time limit and only input ends it.
    std::optional<double> seconds;
  };
  std::vector<Wait> waits;
};

TEST(IdleWaitTest, AKeyWaitSleepsForInputUnlessTheClockWasReadSinceTheLastEmptyKeyRead) {
  WaitRecorder platform;
  Console console{platform};
  console.readKey();
  console.readKey();
  console.secondsSinceMidnight();  // a screen that also counts seconds
  console.readKey();
  console.readKey();  // no clock read since the one before: for input again
  console.secondsSinceMidnight();
  console.secondsSinceMidnight();
  console.secondsSinceMidnight();  // the same tick polled once more: a clock wait
  // Eight calls make five waits: the four key reads, and the last clock read. The other three
  // clock reads are free.
  ASSERT_EQ(platform.waits.size(), 5u);
  const std::optional<double> untilInput;
  EXPECT_EQ(platform.waits[0].seconds, untilInput);
  EXPECT_EQ(platform.waits[1].seconds, untilInput);
  EXPECT_EQ(platform.waits[2].reason, WaitReason::key);
  ASSERT_TRUE(platform.waits[2].seconds);
  // A wait of zero would return within the same tick and make the poll spin.
  EXPECT_GT(*platform.waits[2].seconds, 0);
  EXPECT_LE(*platform.waits[2].seconds, tick);
  EXPECT_EQ(platform.waits[3].seconds, untilInput);
  EXPECT_EQ(platform.waits[4].reason, WaitReason::clock);
  ASSERT_TRUE(platform.waits[4].seconds);
  EXPECT_LE(*platform.waits[4].seconds, tick);
}

TEST(IdleWaitTest, AClockWaitSleepsExactlyToTheNextTick) {
  // A time exactly on a tick, such as 0.0, gives a whole tick and not zero.
  for (const auto& [timeOfDay, seconds] : {std::pair{0.0, tick},
                                           {tick - 0.0101, 0.0101},
                                           {100 * tick + 0.01, tick - 0.01},
                                           {86399.9955, 0.0045}})  // the last tick ends at midnight
    EXPECT_NEAR(secondsToNextTick(timeOfDay), seconds, 1e-6) << timeOfDay;
}

// --- random numbers ----------------------------------------------------------

TEST(RandomTest, FractionsAreUniformInZeroToOneAndFollowTheSeed) {
  HeadlessPlatform platform{HeadlessOptions{}};
  // Two consoles share one platform but must draw independently: their draws alternate below and
  // still have to match.
  Console first{platform}, second{platform};
  first.seedRandom(43200.5);
  second.seedRandom(43200.5);
  int counts[4] = {};
  for (int i = 0; i < 20000; ++i) {
    const double r = first.randomFraction();
    ASSERT_EQ(r, second.randomFraction());
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 1);
    // Maps a fraction to 1 to 4, as 0.99 gives 3.96, cut to 3, plus 1. The checks on r and n come
    // before the count so that a bad value cannot index outside the array.
    const int n = static_cast<int>(4 * r) + 1;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 4);
    ++counts[n - 1];
  }
  // 20000 draws over four values average 5000 each. The standard deviation is about 61, so 300 is
  // a wide margin, and the fixed seed makes the outcome repeatable.
  for (int count : counts) EXPECT_NEAR(count, 5000, 300);

  first.seedRandom(43200.5);
  second.seedRandom(43200.5 + tick);
  std::vector<double> a, b;
  for (int i = 0; i < 5; ++i) a.push_back(first.randomFraction()), b.push_back(second.randomFraction());
  EXPECT_NE(a, b) << "seeds one clock tick apart draw different problems";
}

}  // namespace
}  // namespace suite
