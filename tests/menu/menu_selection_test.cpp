// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace suite::testing {
namespace {

// Checks how the arrow keys move the hand between the lessons and the exit line, and which note
// each press plays. The table of movements runs a generated menu with a key script, then compares
// the logged tunes and the hand's place on the last frame. Other keys must leave the frame as it
// was and play nothing. The last test swaps the key script for a platform that floods the menu
// with arrows, and measures how long the sound goes on after the last one.
constexpr const char* upNote = "Mbl64o3c";
constexpr const char* downNote = "Mbl64o2c";

std::string times(int n, const std::string& keys) {
  std::string script;
  for (int i = 0; i < n; ++i) script += keys;
  return script;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ from the others in the table.
struct Movement {
  const char* name;
  int count;
  std::string keys;
  int handTop;
  std::vector<std::string> notes;
};

void PrintTo(const Movement& c, std::ostream* out) { *out << c.name; }

class MenuMovement : public ::testing::TestWithParam<Movement> {};

TEST_P(MenuMovement, PlaysANoteAndMovesTheHand) {
  const Movement& m = GetParam();
  const MenuRun run = runMenu(lessons(m.count), m.keys);
  EXPECT_EQ(run.outcome, RunOutcome::ended);
  EXPECT_EQ(run.events("tune"), m.notes);
  // A strip without exactly one whole hand gives no value, which equals no expected top.
  EXPECT_EQ(handTop(run.frame()), m.handTop);
}

using Notes = std::vector<std::string>;

// Lesson n has the hand at 16 * n + 18, so lesson 1 is at 34 and lesson 7 at 130; the exit line is
// at 138 whatever the count. A press at either end plays its note but moves nothing:
// "UpAndDownAgain" goes 50, 66, 50, 34, 34, 50 with six notes.
INSTANTIATE_TEST_SUITE_P(
    MenuSelection, MenuMovement,
    ::testing::Values(Movement{"UpAtLessonOneStays", 4, "{up}", 34, {upNote}},
                      Movement{"DownOneLesson", 4, "{down}", 50, {downNote}},
                      Movement{"DownToLessonFour", 4, times(3, "{down}"), 82, Notes(3, downNote)},
                      Movement{"DownFromTheLastLessonToTheExitLine", 4, times(4, "{down}"), 138, Notes(4, downNote)},
                      Movement{"DownAtTheExitLineStays", 4, times(6, "{down}"), 138, Notes(6, downNote)},
                      Movement{"UpFromTheExitLineToLessonFour",
                               4,
                               times(4, "{down}") + "{up}",
                               82,
                               {downNote, downNote, downNote, downNote, upNote}},
                      Movement{"UpAndDownAgain",
                               4,
                               "{down}{down}{up}{up}{up}{down}",
                               50,
                               {downNote, downNote, upNote, upNote, upNote, downNote}},
                      Movement{"SevenLessonsLastOne", 7, times(6, "{down}"), 130, Notes(6, downNote)},
                      Movement{"SevenLessonsExitLine", 7, times(7, "{down}"), 138, Notes(7, downNote)},
                      Movement{"SevenLessonsBackFromTheExitLine",
                               7,
                               times(7, "{down}") + "{up}",
                               130,
                               {downNote, downNote, downNote, downNote, downNote, downNote, downNote, upNote}},
                      Movement{"OneLessonDown", 1, "{down}", 138, {downNote}},
                      Movement{"OneLessonDownAndUp", 1, "{down}{up}", 34, {downNote, upNote}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuSelection, OtherKeysChangeNothing) {
  const MenuRun still = runMenu(fourLessons(), "");
  const MenuRun pressed = runMenu(fourLessons(), "a 7{esc}{bs}{tab}{left}{right}{home}{end}{pgup}{pgdn}{del}{f1}{f10}");
  // Whole frames are compared because the untouched hand still has its extra pixel, so handTop
  // could not find it.
  EXPECT_EQ(pressed.frame(), still.frame());
  EXPECT_TRUE(pressed.events("tune").empty());
  EXPECT_EQ(pressed.events("run"), std::vector<std::string>{});
  EXPECT_EQ(pressed.eventNames().back(), "end");
}

// Arrows typed far faster than their notes sound: 55 in every clock tick,
// 10,000 in ten seconds, alternating up and down.
class HammeredArrows : public HeadlessPlatform {
 public:
  // The helper is static because it runs before the base class, and so this object, is
  // constructed.
  explicit HammeredArrows(const std::filesystem::path& folder) : HeadlessPlatform(inFolder(folder)) {}

  // Takes the place of the base's events and hands out at most 55 arrows a call, down first, so
  // the hand swings between lessons 1 and 2. The 10,000 last for 182 calls, the final one with 45.
  // Empty calls leave lastKeySeconds at the time of the last press.
  std::vector<InputEvent> takeEvents() override {
    std::vector<InputEvent> events;
    for (int i = 0; i < perTick && sent_ < total; ++i, ++sent_)
      events.push_back({InputEvent::Kind::key, sent_ % 2 ? keys::up : keys::down});
    if (!events.empty()) lastKeySeconds = elapsedSeconds();
    return events;
  }
  void idleWait(WaitReason reason, std::optional<double> seconds) override {
    // The base has no key script here, so while arrows remain each wait is passed on as one for
    // the clock. After the last arrow the menu's own reason goes through.
    HeadlessPlatform::idleWait(sent_ < total ? WaitReason::clock : reason, seconds);
  }

  double lastKeySeconds = 0;

 private:
  static HeadlessOptions inFolder(const std::filesystem::path& folder) {
    HeadlessOptions options;
    options.directory = folder.string();
    return options;
  }
  static constexpr int perTick = 55, total = 10000;
  int sent_ = 0;
};

TEST(MenuSelection, HammeredArrowsFallSilentWithinTwoSecondsOfTheLastPress) {
  const MenuFolder folder(fourLessons());
  // runMenu builds a plain HeadlessPlatform, so this test makes its own folder and platform.
  HammeredArrows platform(folder.path());
  runSuite(platform, "quorix");
  // Without this, arrows taken in one short burst would pass with no long hammering at all.
  ASSERT_GE(platform.lastKeySeconds, 9.9);
  // Calling back() on an empty list is undefined, and a run without sound would prove nothing.
  ASSERT_FALSE(platform.tones().empty());
  const ScheduledTone& last = platform.tones().back();
  // A tone ends after its sounding and its silent part. Notes queued up behind the presses would
  // push that end past the two seconds.
  EXPECT_LE(last.startSeconds + last.tone.soundSeconds + last.tone.silentSeconds, platform.lastKeySeconds + 2);
}

}  // namespace
}  // namespace suite::testing
