// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/pivolen_game.h"

#include <gtest/gtest.h>

#include "tests/e2e/screen_cues.h"

namespace suite::testing {

// Drives a whole game through the real window by waiting for each prompt before sending its
// answer. A wait that runs out returns the last screen seen, so the text is tested again here, and
// a miss is recorded without stopping the caller.
ScreenRgb waitForText(SuiteWindow& window, const std::string& text, std::chrono::milliseconds limit) {
  const ScreenRgb seen = window.waitFor([&](const ScreenRgb& s) { return showsText(s, text); }, limit);
  EXPECT_TRUE(showsText(seen, text)) << "the window never showed \"" << text << "\"";
  return seen;
}

void playToTheLastBanner(SuiteWindow& window) {
  waitForText(window, "Do you want instructions (Y/N)? ");
  window.press("n");
  waitForText(window, "What's your first name? ");
  window.type("anne");
  window.press("Return");
  waitForText(window, "And your last name? ");
  window.type("lee");
  window.press("Return");
  waitForText(window, "Your choice? (1-4) ");
  window.press("3");
  waitForText(window, "How many problems? (");
  window.press("3");
  for (int problem = 1; problem <= 3; ++problem) {
    const ScreenRgb asked = waitForText(window, "Add!", problemPatience);
    const auto [first, second] = factOnScreen(paletteIndices(asked, DisplayMode::colour));
    // An unread digit is -1, and stopping here keeps a wrong sum from being typed; 7 and 5 give
    // "12".
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    window.type(std::to_string(first + second));
    ASSERT_TRUE(showsContinueBanner(window.waitFor(showsContinueBanner, problemPatience))) << "problem " << problem;
    // Leaving before the space lets the caller choose between going on to the report and closing
    // the window.
    if (problem == 3) return;
    window.press("space");
    // Until the banner goes, the old screen could be taken for the next problem and its digits
    // read again.
    window.waitFor([](const ScreenRgb& s) { return !showsContinueBanner(s); }, promptPatience);
  }
}

}  // namespace suite::testing
