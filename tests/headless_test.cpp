// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "platform/tone_synth.h"
#include "programs/suite.h"

namespace suite {
namespace {

// These tests drive the suite on a platform without a window, where time is counted rather than
// waited for. A key script is parsed into steps, the steps go into the options, and a console on
// that platform then reads keys and the clock, each read letting virtual time pass. What happened
// is checked through the platform's log, elapsed time and last frame. The tone tests stand apart
// and need no console: they render samples or book notes and compare the numbers with ones worked
// out by hand.
constexpr double tick = 1 / ticksPerSecond;

// A key step as its key, a wait as "wait" and its seconds, a tap as "tap" and its row.
using Step = std::variant<Key, std::string>;

// A refused script fails the test here and then gives an empty list, so the caller's comparison
// goes on without reading a missing value. A step is told apart by which field is set: key first,
// then tap row, and otherwise it is a wait. Rows and columns count from 1, which leaves 0 free to
// mean none. The seconds go through std::to_string, so 2.5 becomes "wait 2.500000".
std::vector<Step> keysOf(std::string_view script) {
  const auto steps = parseKeyScript(script);
  EXPECT_TRUE(steps) << script << ": " << steps.problem();
  std::vector<Step> keys;
  if (steps)
    for (const ScriptStep& step : *steps)
      keys.push_back(step.key      ? Step{step.key}
                     : step.tapRow ? Step{"tap " + std::to_string(step.tapRow) +
                                          (step.tapColumn ? " " + std::to_string(step.tapColumn) : "")}
                                   : Step{"wait " + std::to_string(step.waitSeconds)});
  return keys;
}

// A script that does not parse turns into no keys at all, without a message, so a mistyped script
// shows up as a run that stops early.
HeadlessOptions withKeys(std::string_view script) {
  HeadlessOptions options;
  options.keys = parseKeyScript(script).valueOr({});
  return options;
}

Key ext(int scan) { return Key::extended(scan); }
Key k(char c) { return Key{c}; }

// --- key scripts -------------------------------------------------------------

TEST(KeyScriptTest, NamesStandForTheirKeys) {
  // Braces are doubled to stand for themselves, so "{{x}}" is three keys. Names are matched
  // whatever their case, as {F5}, {WAIT 0} and {Tap 25} show, and a wait of 0 is allowed.
  const struct {
    const char* script;
    std::vector<Step> keys;
  } cases[] = {
      {"ab 1", {k('a'), k('b'), k(' '), k('1')}},
      {"{enter}{esc}{bs}{tab}", {k('\r'), k('\x1b'), k('\b'), k('\t')}},
      {"{up}{down}{left}{right}", {ext(72), ext(80), ext(75), ext(77)}},
      {"{home}{end}{pgup}{pgdn}{ins}{del}", {ext(71), ext(79), ext(73), ext(81), ext(82), ext(83)}},
      {"{f1}{f10}{F5}", {ext(59), ext(68), ext(63)}},
      {"{{x}}", {k('{'), k('x'), k('}')}},
      {"a{wait 2.5}b{WAIT 0}", {k('a'), "wait 2.500000", k('b'), "wait 0.000000"}},
      {"{tap 1}{Tap 25}a", {"tap 1", "tap 25", k('a')}},
      {"{tap 24 1}{tap 1 40}", {"tap 24 1", "tap 1 40"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(keysOf(c.script), c.keys) << c.script;
}

TEST(KeyScriptTest, MalformedScriptsAreRejectedWithAMessage) {
  // The near misses mark the limits: function keys end at f10, tap rows run from 1 to 25 and
  // columns from 1 to 40, and exactly one blank parts the numbers. A lone closing brace is refused
  // too, since it has to be doubled.
  for (const char* script :
       {"{",        "ab{enter", "}",         "a}b",         "{}",         "{foo}",      "{f11}",      "{wait}",
        "{wait2}",  "{wait x}", "{wait -1}", "{wait 2.5s}", "{wait nan}", "{wait 1e9}", "{tap}",      "{tap 0}",
        "{tap 26}", "{tap 5x}", "{tap5}",    "{tap 5 0}",   "{tap 5 41}", "{tap 5 }",   "{tap 5  3}", "{tap 5 3x}"}) {
    const auto steps = parseKeyScript(script);
    EXPECT_FALSE(steps) << script;
    EXPECT_FALSE(steps.problem().empty()) << script;
  }
}

// --- the virtual run ---------------------------------------------------------

TEST(HeadlessTest, AWaitHoldsTheNextKeyBackAtLeastItsTime) {
  for (const char* wait : {"0.05", "1", "2.5", "3"}) {
    HeadlessPlatform platform{withKeys(std::string("a{wait ") + wait + "}b")};
    Console console{platform};
    EXPECT_EQ(console.readKey(), k('a'));
    // The wait counts from the moment the key before it was read, so the time is taken here and
    // not at the start of the run.
    const double typed = platform.elapsedSeconds();
    Key key;
    // A read with no key due gives an empty key and lets time pass, so this loop ends once the
    // wait is over.
    while (!(key = console.readKey())) {
    }
    EXPECT_EQ(key, k('b'));
    const double held = platform.elapsedSeconds() - typed;
    EXPECT_GE(held, std::stod(wait)) << wait;
    // Time moves in ticks, so a key may come late, but by less than one whole tick.
    EXPECT_LT(held, std::stod(wait) + tick) << wait;
  }
}

TEST(HeadlessTest, TheRunStopsWhenTheScriptIsUsedUpAndAKeyIsAwaited) {
  HeadlessPlatform platform{withKeys("a{wait 1}")};
  Console console{platform};
  for (int i = 0; i < 40; ++i) console.secondsSinceMidnight();  // the clock alone never ends a run
  EXPECT_EQ(console.readKey(), k('a'));
  int polls = 0;
  // The counter is declared outside the macro so that it outlives the exception. It counts the
  // reads that came back empty, about one for each tick of the trailing second.
  EXPECT_THROW(for (;; ++polls) console.readKey(), SuiteStop);
  EXPECT_NEAR(polls, ticksPerSecond, 2) << "a trailing wait still lets its time pass";
}

TEST(HeadlessTest, MaxSecondsStopsARun) {
  HeadlessOptions options;
  options.maxSeconds = 5;
  HeadlessPlatform platform{options};
  Console console{platform};
  // No key is ever asked for, so only the time limit can end this loop.
  EXPECT_THROW(for (;;) console.secondsSinceMidnight(), SuiteStop);
  EXPECT_NEAR(platform.elapsedSeconds(), 5, tick);
}

TEST(HeadlessTest, TheLogIsOneLinePerEvent) {
  HeadlessPlatform platform{withKeys("{wait 1}a{enter}")};
  Console console{platform};
  platform.programStarted("quorix");
  console.playTune("mb L15 n45n15n15");
  // This loop also takes the 'a' off the script, which leaves {enter} for the read after the beep.
  while (!console.readKey()) {
  }
  console.printText("\x07");
  console.readKey();
  EXPECT_THROW(console.runProgram("tambel"), ProgramEnd);
  EXPECT_EQ(platform.logText(),
            "0.00 start quorix\n"
            "0.00 tune mb L15 n45n15n15\n"
            "1.04 key a\n"
            "1.04 beep\n"
            "1.04 key {enter}\n"
            "1.04 run tambel\n");
}

// Notes other than the six events of the log (a clamped cursor, a scroll, a
// report's counts) stay in the record for the tests and out of the printed log.
TEST(HeadlessTest, ThePrintedLogHoldsOnlyItsSixEvents) {
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  platform.programStarted("tambel");
  // Row 30 is past the 25 rows, so the cursor is clamped, and the line printed there scrolls the
  // screen. Both leave notes in the record.
  console.moveCursor(30, 1);
  console.printLine("x");
  platform.trace(TraceEvent::report, "1 1 100");
  console.beep();
  platform.trace(TraceEvent::end);
  EXPECT_EQ(platform.logText(),
            "0.00 start tambel\n"
            "0.00 beep\n"
            "0.00 end\n");
  // Three lines were printed, so more than three entries show that the other notes were kept.
  EXPECT_GT(platform.log().size(), 3u);
}

TEST(HeadlessTest, AnUnknownProgramIsReportedOnTheTextScreen) {
  HeadlessPlatform platform{HeadlessOptions{}};
  EXPECT_EQ(runSuite(platform, "nosuch"), RunOutcome::failed);
  EXPECT_EQ(platform.lastMode(), DisplayMode::text);
  std::string screen;
  for (const std::string& line : screenText(platform.lastFrame())) screen += line + "\n";
  EXPECT_NE(screen.find("There is no program called \"nosuch\" in"), std::string::npos) << screen;
  ASSERT_FALSE(platform.log().empty());
  EXPECT_EQ(platform.log().back().event, "end");
}

// --- reading the screen back -------------------------------------------------

TEST(ScreenTextTest, CellsReadBackAsCharactersBlanksOrShade) {
  // Eight characters fill cells 0 to 7 and cell 8 stays blank. The pixel at x = 75 falls in cell 9
  // and the box from 80 to 87 fills cell 10. Neither matches a character, so they read back as
  // shade in one form and as question marks in the other.
  HeadlessPlatform platform{HeadlessOptions{}};
  Console console{platform};
  console.moveCursor(1, 1);
  console.printText("Hi 7,\x11\x18\x19");
  console.setPixel(8 * 9 + 3, 2, 1);
  console.fillBox(80, 0, 87, 7, 3);
  const std::vector<std::string> lines = screenText(console.frame());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "Hi 7,\u25C4\u2191\u2193 \u2591\u2591" + std::string(29, ' '));
  EXPECT_EQ(lines[1], std::string(40, ' '));
  EXPECT_EQ(rowText(console.frame(), 1).substr(0, 11), "Hi 7,\x11\x18\x19 ??");
}

// --- tones -------------------------------------------------------------------

TEST(ToneSynthTest, NotesSoundThenFallSilentWithoutClicks) {
  ToneSynth synth(8000);
  // At 8000 samples a second this is 400 of sound, 200 of silence and a rest of 80, 680 together.
  synth.queue({Tone{440, 0.05, 0.025}, Tone{0, 0, 0.01}});
  EXPECT_EQ(synth.pendingSamples(), 680) << "sound, silence and the rest";
  // Filled with ones, so that a sample the synth fails to write is caught by the zero check at the
  // end.
  std::vector<std::int16_t> samples(1000, 1);
  synth.render(samples.data(), 100);
  EXPECT_EQ(synth.pendingSamples(), 580);
  synth.render(samples.data() + 100, static_cast<int>(samples.size()) - 100);
  EXPECT_TRUE(synth.idle());
  EXPECT_EQ(synth.pendingSamples(), 0);
  int loudest = 0;
  for (int i = 0; i < 400; ++i) loudest = std::max(loudest, std::abs(int{samples[i]}));
  EXPECT_GT(loudest, 3000);
  EXPECT_LT(loudest, 16000) << "a moderate volume";
  EXPECT_LT(std::abs(int{samples[0]}), 1000);
  EXPECT_LT(std::abs(int{samples[399]}), 1000);
  for (std::size_t i = 400; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
}

// The square wave as its sum of harmonics, sample by sample: what the synth's
// periods must sound like, for every note the suite plays and for high ones.
TEST(ToneSynthTest, EveryNoteIsItsSumOfOddHarmonicsBelowTheCeiling) {
  constexpr int rate = 44100;
  constexpr double pi = 3.14159265358979323846;
  for (const double frequency : {73.42, 130.81, 233.08, 261.63, 311.13, 415.30, 1000.0, 2999.0, 5999.0}) {
    SCOPED_TRACE(frequency);
    ToneSynth synth(rate);
    synth.queue({Tone{frequency, 0.2, 0}});
    std::vector<std::int16_t> samples(static_cast<std::size_t>(0.2 * rate));
    synth.render(samples.data(), static_cast<int>(samples.size()));
    int worst = 0;
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // The volume rises and falls in a straight line over 3 ms, about 132 samples at each end,
      // which is what keeps a note from clicking.
      const double edge = std::min({1.0, (i + 1) / (0.003 * rate), (samples.size() - i) / (0.003 * rate)});
      double value = 0;
      // Only odd harmonics below 6000 Hz count: 1000 Hz has the first, third and fifth, while 2999
      // Hz has the first alone.
      for (int k = 1; k * frequency < 6000; k += 2) value += std::sin(2 * pi * k * phase) / k;
      const double want = std::clamp(value * (4 / pi) * edge * 0.18 * 32767, -32767.0, 32767.0);
      worst = std::max(worst, std::abs(samples[i] - static_cast<int>(want)));
      phase += frequency / rate;
      phase -= std::floor(phase);
    }
    EXPECT_LE(worst, 4) << "steps of 32767 off the exact sum";
  }
}

// The window's queue holds what the PC's did; later notes are dropped, not waited for.
TEST(ToneSynthTest, AtMostThirtyTwoNotesWait) {
  ToneSynth synth(8000);
  const std::vector<Tone> twenty(20, Tone{440, 0.01, 0});  // 80 samples each
  synth.queue(twenty);
  synth.queue(twenty);
  // One sample short of 32 notes, 80 * 32 - 1 = 2559, so the synth must still be busy after it and
  // idle one sample later.
  std::vector<std::int16_t> samples(80 * mostWaitingNotes - 1);
  synth.render(samples.data(), static_cast<int>(samples.size()));
  EXPECT_FALSE(synth.idle());
  synth.render(samples.data(), 1);
  EXPECT_TRUE(synth.idle()) << "only 32 of the 40 notes were kept";
}

// Each note starts where the one before ends; a full queue drops the note, and
// room comes back as the oldest note ends, not before.
TEST(WaitingNotesTest, NotesQueueBackToBackAndTheThirtyThirdIsDroppedUntilOneEnds) {
  WaitingNotes notes;
  for (std::size_t i = 0; i < mostWaitingNotes; ++i) EXPECT_EQ(notes.add(10, 2), 10 + 2.0 * static_cast<double>(i));
  EXPECT_EQ(notes.add(10, 2), std::nullopt);
  EXPECT_EQ(notes.add(11.9, 2), std::nullopt) << "the first note still sounds";
  // The first note ended at 12, which frees one place. The new note still starts after the other
  // 31, at 10 + 2 * 32 = 74.
  EXPECT_EQ(notes.add(12, 2), 10 + 2.0 * mostWaitingNotes);
  notes.clear();
  EXPECT_EQ(notes.add(13, 1), 13);
}

}  // namespace
}  // namespace suite
