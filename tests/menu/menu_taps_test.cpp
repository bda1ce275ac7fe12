/*
 * Checks that a tap on a menu row acts as the arrow presses that would bring the hand there, and
 * as ENTER when the hand is there already. The table cases compare the logged keys, the notes that
 * follow from them and the hand's final height. The other tests cover rows that hold no line, the
 * second tap that runs a lesson or leaves the menu, and a console reader that gets no key from a
 * tap.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "tests/menu/menu_run.h"
#include "tests/support/key_steps.h"

namespace suite::testing {
namespace {

using Events = std::vector<std::string>;

constexpr const char* upNote = "Mbl64o3c";
constexpr const char* downNote = "Mbl64o2c";

// One case: the taps to play on a menu of `count` lessons, and the log and hand height they must
// lead to. Real arrows in `taps` are logged as well, so `keys` has to include them.
struct Tapping {
  const char* name;
  int count;
  std::string taps;
  int handTop;
  Events keys;  // the arrows the taps stood for, as the log names them
};

void PrintTo(const Tapping& c, std::ostream* out) { *out << c.name; }

class MenuTaps : public ::testing::TestWithParam<Tapping> {};

// A tap moves the hand by the arrows, so each step plays its arrow's note.
TEST_P(MenuTaps, MoveTheHandAsTheArrowsWould) {
  const Tapping& t = GetParam();
  const MenuRun run = runMenu(lessons(t.count), t.taps);
  EXPECT_EQ(run.events("key"), t.keys);
  Events notes;
  // The expected notes are derived from the expected keys, so a case lists its steps just once.
  for (const std::string& key : t.keys) notes.push_back(key == "{up}" ? upNote : downNote);
  EXPECT_EQ(run.events("tune"), notes);
  EXPECT_EQ(handTop(run.frame()), t.handTop);
  EXPECT_TRUE(run.events("run").empty());
}

Events down(int n) { return Events(n, "{down}"); }

// Lesson n sits on text row 2n + 3 and the exit line on row 18. From lesson one, a tap on row 18
// with four lessons takes four downs; row 7 is lesson two, three ups back. In ArrowsThenATap two
// typed downs reach lesson three and the tap on row 17 adds four, six in all.
INSTANTIATE_TEST_SUITE_P(MenuSelection, MenuTaps,
                         ::testing::Values(Tapping{"ThirdLesson", 4, "{tap 9}", 66, down(2)},
                                           Tapping{"ExitLine", 4, "{tap 18}", 138, down(4)},
                                           Tapping{"BackUpFromTheExitLine",
                                                   4,
                                                   "{tap 18}{tap 7}",
                                                   50,
                                                   {"{down}", "{down}", "{down}", "{down}", "{up}", "{up}", "{up}"}},
                                           Tapping{"ArrowsThenATap", 7, "{down}{down}{tap 17}", 130, down(6)},
                                           Tapping{"SevenLessonsExitLine", 7, "{tap 18}", 138, down(7)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuTaps, RowsWithoutALineChangeNothing) {
  const MenuRun still = runMenu(fourLessons(), "");
  // Row 13 would be a fifth lesson's; rows 6 and 8 lie between lessons.
  const MenuRun tapped =
      runMenu(fourLessons(), "{tap 1}{tap 2}{tap 4}{tap 6}{tap 8}{tap 12}{tap 13}{tap 17}{tap 19}{tap 25}");
  EXPECT_EQ(tapped.frame(), still.frame());
  EXPECT_TRUE(tapped.events("tune").empty());
  EXPECT_TRUE(tapped.events("key").empty());
}

TEST(MenuTaps, ATapOnTheLineTheHandPointsAtIsEnter) {
  const struct {
    std::string taps;
    Events runs;
  } cases[] = {
      {"{tap 5}", {"pivolen"}},
      {"{tap 7}{tap 7}", {"pivosta"}},
      {"{down}{down}{down}{tap 11}", {"tamsik"}},
      {"{tap 18}{tap 18}", {}},
  };
  for (const auto& c : cases) {
    const MenuRun run = runMenu(fourLessons(), c.taps);
    EXPECT_EQ(run.events("run"), c.runs) << c.taps;
    EXPECT_EQ(run.outcome, RunOutcome::ended) << c.taps;
    // Leaving by the exit line runs nothing, so an empty list alone would also fit a tap that was
    // ignored; the last event has to be checked too.
    if (c.runs.empty()) {
      EXPECT_EQ(run.eventNames().back(), "end") << c.taps;
    }
  }
}

// A program that asks for no taps never hears of them: no key, no wait cut short.
TEST(MenuTaps, ATapIsNothingWhereNoProgramTrapsIt) {
  HeadlessOptions options;
  options.keys = keys("{tap 5}a{tap 9}");
  HeadlessPlatform platform{options};
  Console console{platform};
  Key key;
  // An empty key means nothing was typed yet, so the loop reads on. Had the tap before the letter
  // produced a key, the loop would stop on that one and the comparison below would fail.
  while (!(key = console.readKey())) {
  }
  EXPECT_EQ(key, Key{'a'});
}

}  // namespace
}  // namespace suite::testing
