#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

struct KeyCase {
  const char* domKey;
  int modifiers;
  std::string key;
  bool toggleFullScreen = false;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.domKey << " with modifiers " << c.modifiers; }

class WebKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WebKeysTest, giveTheWindowsKeyValuesAndLeaveTheBrowsersOwn) {
  const KeyCase& c = GetParam();
  const WebKeyAction got = webKeyAction(c.domKey, c.modifiers);
  EXPECT_EQ(got.key, c.key);
  EXPECT_EQ(got.toggleFullScreen, c.toggleFullScreen);
  EXPECT_EQ(got.taken(), !c.key.empty() || c.toggleFullScreen);
}

const std::string nul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeysTest,
    ::testing::Values(
        // Characters as typed, the layout's own (shift and AltGr included).
        KeyCase{"a", 0, "a"}, KeyCase{"A", webShift, "A"}, KeyCase{" ", 0, " "}, KeyCase{"~", webShift, "~"},
        KeyCase{"@", webCtrl | webAlt, "@"}, KeyCase{"7", 0, "7"},
        // Characters beyond ASCII and keys that type nothing are not the suite's.
        KeyCase{"é", 0, ""}, KeyCase{"Dead", 0, ""}, KeyCase{"Shift", webShift, ""}, KeyCase{"Unidentified", 0, ""},
        // Control keys and the extended keys as 0 and the PC scan code.
        KeyCase{"Enter", 0, "\r"}, KeyCase{"Escape", 0, "\x1b"}, KeyCase{"Backspace", 0, "\b"},
        KeyCase{"Tab", webShift, "\t"}, KeyCase{"Home", 0, nul + '\x47'}, KeyCase{"ArrowUp", 0, nul + '\x48'},
        KeyCase{"PageUp", 0, nul + '\x49'}, KeyCase{"ArrowLeft", 0, nul + '\x4b'},
        KeyCase{"ArrowRight", 0, nul + '\x4d'}, KeyCase{"End", 0, nul + '\x4f'},
        KeyCase{"ArrowDown", webRepeat, nul + '\x50'}, KeyCase{"PageDown", 0, nul + '\x51'},
        KeyCase{"Insert", 0, nul + '\x52'}, KeyCase{"Delete", 0, nul + '\x53'}, KeyCase{"F1", 0, nul + '\x3b'},
        KeyCase{"F10", 0, nul + '\x44'},
        // Full screen belongs to the page, once per press.
        KeyCase{"F11", 0, "", true}, KeyCase{"Enter", webAlt, "", true}, KeyCase{"Enter", webAlt | webRepeat, ""},
        // Browser shortcuts stay the browser's: reload, back, copy, the system key.
        KeyCase{"r", webCtrl, ""}, KeyCase{"ArrowLeft", webAlt, ""}, KeyCase{"c", webMeta, ""}, KeyCase{"F12", 0, ""},
        KeyCase{"Enter", webCtrl, ""}));

}  // namespace
}  // namespace suite
