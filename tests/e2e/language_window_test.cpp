// SPDX-License-Identifier: GPL-3.0-or-later
// A game in German in the real window, the language chosen by the desktop's
// LANGUAGE as any translated program's is: PIVOLEN, Do it yourself, three
// problems to the report, a name with the PC set's letters kept in the record
// as typed, and the language's own key for yes taking the child on. The texts
// waited for are the catalogue's, so the test holds whatever the translation says.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "base/catalogue.h"
#include "platform/screen_text.h"
#include "platform/yes_no_keys.h"
#include "tests/e2e/pivolen_game.h"
#include "tests/e2e/record_window.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

struct InGerman {
  InGerman() { useLanguage("de"); }
  ~InGerman() { useLanguage(englishCode); }
};

class LanguageWindow : public WindowWithRecord {
 protected:
  // The text before a message's first value, as the screen shows it in the running language.
  static std::string shownPart(std::string_view english) {
    const std::string_view text = tr(english);
    return std::string(text.substr(0, text.find("{1}")));
  }

  ScreenRgb waitForMessage(SuiteWindow& window, std::string_view english,
                           std::chrono::milliseconds limit = promptPatience) {
    const std::string text = shownPart(english);
    const ScreenRgb seen = window.waitFor([&](const ScreenRgb& s) { return showsLetters(s, text); }, limit);
    EXPECT_TRUE(showsLetters(seen, text)) << "the window never showed \"" << utf8OfPcText(text) << "\"";
    return seen;
  }
};

TEST_F(LanguageWindow, AGameInGermanChosenByLanguageIsPlayedToItsReport) {
  const InGerman german;
  const YesNoLetters letters = yesNoLetters();
  const auto small = [](char capital) { return std::string(1, static_cast<char>(capital - 'A' + 'a')); };
  std::string why;
  // The locale C.UTF-8 is not C, so LANGUAGE is read, as gettext reads it.
  const auto window =
      SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/pivolen", why, {},
                        {{"LANGUAGE", "de"}, {"LANG", "C.UTF-8"}, {"XDG_DATA_HOME", dataHome_.string()}});
  ASSERT_TRUE(window) << why;

  waitForMessage(*window, "Do you want instructions (Y/N)? ");
  window->press(small(letters.no));
  waitForMessage(*window, "What's your first name? ");
  window->type("jörg");
  window->press("Return");
  waitForMessage(*window, "And your last name? ");
  window->type("Müller");
  window->press("Return");
  waitForMessage(*window, "Your choice? (1-4) ");
  window->press("3");
  waitForMessage(*window, "How many problems? ({1}) ");
  window->press("3");
  for (int problem = 1; problem <= 3; ++problem) {
    const ScreenRgb asked = waitForMessage(*window, "Add!", problemPatience);
    const auto [first, second] = factOnScreen(paletteIndices(asked, DisplayMode::colour));
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    window->type(std::to_string(first + second));
    ASSERT_TRUE(showsContinueBanner(window->waitFor(showsContinueBanner, problemPatience))) << "problem " << problem;
    window->press("space");
    if (problem < 3) window->waitFor([](const ScreenRgb& s) { return !showsContinueBanner(s); }, promptPatience);
  }
  waitForMessage(*window, "Do you want to play again? ");
  EXPECT_EQ(rowsOnceKept("SELECT first_name, last_name, option_name, tried, right FROM results"),
            "Jörg|Müller|Do it yourself|3|3\n");

  // The language's own yes plays again, straight to the choice of the way of working.
  window->press(small(letters.yes));
  waitForMessage(*window, "Your choice? (1-4) ");
  EXPECT_EQ(window->errorsWritten(), "");
}

}  // namespace
}  // namespace suite::testing
