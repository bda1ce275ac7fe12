// SPDX-License-Identifier: GPL-3.0-or-later
// A German child's game in the real window, the language chosen as a desktop
// chooses it: an English locale with LANGUAGE=de in front. From the menu into
// PIVOLEN, Do it yourself to its report, and the German yes for another game.
#include <gtest/gtest.h>

#include <string>

#include "base/catalogue.h"
#include "platform/screen_text.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto promptPatience = 20s;
// The counting pictures come one by one before each problem asks for its answer.
constexpr auto problemPatience = 60s;

class GermanWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    useLanguage("de");
  }
  void TearDown() override { useLanguage(englishCode); }

  // The German of `english` on the window's screen, as the screen's reader
  // reads it (a letter beyond ASCII as "?"); a failure says what the screen
  // read instead.
  ScreenRgb waitForGerman(SuiteWindow& window, std::string_view english,
                          std::chrono::milliseconds limit = promptPatience) {
    EXPECT_NE(tr(english), english) << "the catalogue has no German for \"" << english << "\"";
    std::string german(tr(english));
    for (char& c : german)
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    const ScreenRgb seen = window.waitFor([&](const ScreenRgb& s) { return showsText(s, german); }, limit);
    EXPECT_TRUE(showsText(seen, german)) << "the window never showed the German of \"" << english << "\""
                                         << onScreen(seen);
    return seen;
  }

  static std::string withoutBlanks(std::string text) {
    std::erase(text, ' ');
    return text;
  }

  static std::string onScreen(const ScreenRgb& screen) {
    if (screen.empty()) return " (the window could not be read)";
    std::string text = "; the screen read:";
    const FrameBuffer frame = paletteIndices(screen, DisplayMode::colour);
    for (int row = 1; row <= 25; ++row) text += "\n  |" + rowText(frame, row) + "|";
    return text;
  }
};

TEST_F(GermanWindow, AGameOfPivolenIsPlayedInGermanToItsReport) {
  std::string why;
  const auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why, {},
                                        {{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", "de"}});
  ASSERT_TRUE(window) << why;

  waitForGerman(*window, "Exit to DOS");
  window->press("Return");
  waitForGerman(*window, "Do you want instructions (Y/N)? ");
  window->press("n");
  waitForGerman(*window, "What's your first name? ");
  window->type("lena");
  window->press("Return");
  waitForGerman(*window, "And your last name? ");
  window->type("Müller");
  window->press("Return");
  waitForGerman(*window, "Your choice? (1-4) ");
  window->press("3");
  window->press("3");
  for (int problem = 1; problem <= 3; ++problem) {
    const ScreenRgb asked = waitForGerman(*window, "Add!", problemPatience);
    const auto [first, second] = factOnScreen(paletteIndices(asked, DisplayMode::colour));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    window->type(std::to_string(first + second));
    ASSERT_TRUE(showsContinueBanner(window->waitFor(showsContinueBanner, problemPatience))) << "problem " << problem;
    window->press("space");
    if (problem < 3) window->waitFor([](const ScreenRgb& s) { return !showsContinueBanner(s); }, promptPatience);
  }

  // The report's sentence is the German one, wrapped in columns 2-21 of rows
  // 12, 14 and 16 as the English one is, beside the teacher.
  const ScreenRgb report = waitForGerman(*window, "Do you want to play again? ");
  const FrameBuffer frame = paletteIndices(report, DisplayMode::colour);
  const auto sentenceRow = [&frame](int row) { return rowText(frame, row).substr(1, 20); };
  EXPECT_EQ(withoutBlanks(sentenceRow(12) + sentenceRow(14) + sentenceRow(16)),
            withoutBlanks(filled(tr("You got {1} right in {2} tries, {3}.  That's {4}%."), {"3", "3", "Lena", "100"})))
      << onScreen(report);
  // J is the German yes: the same player goes straight back to the ways of working.
  window->press("j");
  waitForGerman(*window, "Which option do you want:");
  EXPECT_EQ(window->errorsWritten(), "");
}

}  // namespace
}  // namespace suite::testing
