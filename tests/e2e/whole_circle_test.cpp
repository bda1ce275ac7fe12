// SPDX-License-Identifier: GPL-3.0-or-later
// The whole suite as a child uses it, in one real window: from the menu into
// each lesson in turn, through a demonstration and back to the menu, then out
// by the exit line. The test types only what the screen asks for, so it goes
// through whatever the lessons pose.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_text.h"
#include "tests/e2e/headless_twin.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

// Prompts come within a moment; a demonstration takes its own time on the
// clock (some 25 s for one problem), so it gets far more, on any machine.
constexpr auto promptPatience = 20s;
constexpr auto demonstrationPatience = 180s;

struct Lesson {
  const char* program;
  int downs;  // from the first entry of the shipped menu to this one
  std::vector<std::pair<const char*, const char*>> sizeQuestions;  // the long lessons ask the problem size
};

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

class WholeCircle : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    std::string why;
    window_ = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why);
    ASSERT_TRUE(window_) << why;
  }

  // True once the window shows `text`; a failure says what it showed instead.
  ::testing::AssertionResult waitForText(const std::string& text, std::chrono::milliseconds limit = promptPatience) {
    const ScreenRgb seen = window_->waitFor([&](const ScreenRgb& s) { return showsText(s, text); }, limit);
    if (showsText(seen, text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window never showed \"" << text << "\"" << onScreen(seen);
  }

  ::testing::AssertionResult waitForScreen(const ScreenRgb& want, const std::string& what) {
    const ScreenRgb seen =
        window_->waitFor([&](const ScreenRgb& s) { return compareScreens(s, want).count == 0; }, promptPatience);
    const ScreenDifference difference = compareScreens(seen, want);
    if (difference.count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": " << difference.count
                                         << " pixels differ (x,y window/twin):" << difference.example << onScreen(seen);
  }

  static std::string onScreen(const ScreenRgb& screen) {
    if (screen.empty()) return " (the window could not be read)";
    std::string text = "; the screen read:";
    const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
    for (int row = 1; row <= 25; ++row) text += "\n  |" + rowText(frame, row) + "|";
    return text;
  }

  // Watches the demonstration, pressing SPACE at each continue banner, until
  // the report's question comes; the number of banners it showed.
  int watchUntilTheReport() {
    int banners = 0;
    for (;;) {
      const ScreenRgb seen = window_->waitFor(
          [](const ScreenRgb& s) { return showsContinueBanner(s) || showsText(s, "Do you want to play again? "); },
          demonstrationPatience);
      if (showsText(seen, "Do you want to play again? ")) return banners;
      if (!showsContinueBanner(seen)) {
        ADD_FAILURE() << "neither a continue banner nor the report came" << onScreen(seen);
        return banners;
      }
      ++banners;
      window_->press("space");
      // The banner stays until the lesson clears it; one SPACE for each showing.
      window_->waitFor([](const ScreenRgb& s) { return !showsContinueBanner(s); }, promptPatience);
    }
  }

  std::unique_ptr<SuiteWindow> window_;
};

TEST_F(WholeCircle, EveryLessonFromTheMenuAndBackThenOutByTheExitLine) {
  const std::vector<Lesson> lessons{
      {"pivolen", 0, {}},
      {"pivosta", 1, {}},
      {"tambel", 2, {{"How many digits do you want? (2-5)", "2"}, {"How many addends? (2-4)", "2"}}},
      {"tamsik", 3, {{"How many digits do you want? (2-5)", "2"}}},
  };
  const ScreenRgb menu = headlessScreen("quorix", "").pixels;
  ASSERT_TRUE(waitForScreen(menu, "the menu at start"));

  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.program);
    const std::string downs = repeated("{down}", lesson.downs);
    if (lesson.downs > 0) {
      window_->press(repeated("Down ", lesson.downs));
      ASSERT_TRUE(waitForScreen(headlessScreen("quorix", downs).pixels, "the hand beside the lesson"));
    }
    window_->press("Return");
    ASSERT_TRUE(waitForText("Do you want instructions (Y/N)? "));
    window_->press("n");
    ASSERT_TRUE(waitForText("What's your first name? "));
    window_->type("anne");
    ASSERT_TRUE(waitForText("What's your first name? anne"));
    window_->press("Return");
    ASSERT_TRUE(waitForText("And your last name? "));
    window_->type("smith");
    ASSERT_TRUE(waitForText("And your last name? smith"));
    window_->press("Return");
    // The long lessons ask the problem size before the option menu.
    std::string sizeKeys;
    for (std::size_t asked = 0;;) {
      const ScreenRgb seen = window_->waitFor(
          [&](const ScreenRgb& s) {
            return showsText(s, "Your choice? (1-4) ") ||
                   (asked < lesson.sizeQuestions.size() && showsText(s, lesson.sizeQuestions[asked].first));
          },
          promptPatience);
      if (showsText(seen, "Your choice? (1-4) ")) break;
      ASSERT_LT(asked, lesson.sizeQuestions.size()) << "neither the option menu nor a size question" << onScreen(seen);
      ASSERT_TRUE(showsText(seen, lesson.sizeQuestions[asked].first)) << onScreen(seen);
      window_->press(lesson.sizeQuestions[asked].second);
      sizeKeys += lesson.sizeQuestions[asked++].second;
    }
    window_->press("1");
    // TAMSIK writes the range as (1 - 5).
    ASSERT_TRUE(waitForText("How many problems? ("));
    window_->press("1");

    // Whether a demonstration of one problem ends at a banner is the lesson's
    // business; the window must do what the headless twin does.
    const std::string keys = "{enter}Nanne{enter}smith{enter}" + sizeKeys + "11";
    const bool twinShowsBanner = showsContinueBanner(headlessScreen("quorix", downs + keys).pixels);
    const int banners = watchUntilTheReport();
    EXPECT_EQ(banners > 0, twinShowsBanner) << banners << " continue banners in the window";

    window_->press("n");
    ASSERT_TRUE(waitForText("Does anyone else want to play?"));
    window_->press("n");
    ASSERT_TRUE(waitForScreen(menu, "the menu after the lesson handed back"));
  }

  window_->press(repeated("Down ", static_cast<int>(lessons.size())));
  ASSERT_TRUE(waitForScreen(headlessScreen("quorix", repeated("{down}", 4)).pixels, "the hand at the exit line"));
  const Ending ending = window_->askToEnd([&] { window_->press("Return"); });
  EXPECT_EQ(ending.fault(), "") << "ENTER on the exit line: " << window_->errorsWritten();
}

}  // namespace
}  // namespace suite::testing
