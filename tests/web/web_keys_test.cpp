#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace suite {
namespace {

struct KeyCase {
  const char* domKey;
  int modifiers;
  Key key;
  bool toggleFullScreen = false;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.domKey << " with modifiers " << c.modifiers; }

class WebKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WebKeysTest, GiveTheWindowsKeyValuesAndLeaveTheBrowsersOwn) {
  const KeyCase& c = GetParam();
  const WebKeyAction got = webKeyAction(c.domKey, c.modifiers);
  EXPECT_EQ(got.key, c.key);
  EXPECT_EQ(got.command == WindowCommand::toggleFullScreen, c.toggleFullScreen);
  EXPECT_EQ(got.taken(), static_cast<bool>(c.key) || c.toggleFullScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeysTest,
    ::testing::Values(
        // Characters as typed, the layout's own (shift and AltGr included).
        KeyCase{"a", 0, Key('a')}, KeyCase{"A", webShift, Key('A')}, KeyCase{" ", 0, keys::space},
        KeyCase{"~", webShift, Key('~')}, KeyCase{"@", webCtrl | webAlt, Key('@')}, KeyCase{"7", 0, Key('7')},
        // Characters beyond ASCII and keys that type nothing are not the suite's.
        KeyCase{"é", 0, {}}, KeyCase{"Dead", 0, {}}, KeyCase{"Shift", webShift, {}}, KeyCase{"Unidentified", 0, {}},
        // Control keys, and the extended keys by their PC scan codes.
        KeyCase{"Enter", 0, keys::enter}, KeyCase{"Escape", 0, keys::esc}, KeyCase{"Backspace", 0, keys::backspace},
        KeyCase{"Tab", webShift, keys::tab}, KeyCase{"Home", 0, Key::extended(71)},
        KeyCase{"ArrowUp", 0, Key::extended(72)}, KeyCase{"PageUp", 0, Key::extended(73)},
        KeyCase{"ArrowLeft", 0, Key::extended(75)}, KeyCase{"ArrowRight", 0, Key::extended(77)},
        KeyCase{"End", 0, Key::extended(79)}, KeyCase{"ArrowDown", webRepeat, Key::extended(80)},
        KeyCase{"PageDown", 0, Key::extended(81)}, KeyCase{"Insert", 0, Key::extended(82)},
        KeyCase{"Delete", 0, Key::extended(83)}, KeyCase{"F1", 0, Key::extended(59)},
        KeyCase{"F10", 0, Key::extended(68)},
        // Full screen belongs to the page, once per press.
        KeyCase{"F11", 0, {}, true}, KeyCase{"Enter", webAlt, {}, true}, KeyCase{"Enter", webAlt | webRepeat, {}},
        // Browser shortcuts stay the browser's: reload, back, copy, the system key.
        KeyCase{"r", webCtrl, {}}, KeyCase{"ArrowLeft", webAlt, {}}, KeyCase{"c", webMeta, {}}, KeyCase{"F12", 0, {}},
        KeyCase{"Enter", webCtrl, {}}));

// Ctrl+M turns the sound off and on, as in the window; M alone is a letter.
TEST(WebKeys, CtrlMSwitchesTheSound) {
  EXPECT_EQ(webKeyAction("m", webCtrl).command, WindowCommand::toggleSound);
  EXPECT_EQ(webKeyAction("M", webCtrl | webShift).command, WindowCommand::toggleSound);
  EXPECT_EQ(webKeyAction("m", webCtrl | webRepeat).command, WindowCommand::none);
  EXPECT_EQ(webKeyAction("m", webCtrl | webAlt).command, WindowCommand::none);
  EXPECT_EQ(webKeyAction("m", 0).key, Key{'m'});
}

// The page's key pad names its keys as a keydown would, and each name gives the key back.
TEST(WebKeys, EachKeyOfThePadHasTheNameThatGivesItBack) {
  for (Key key : {Key{'a'}, Key{'Z'}, Key{'7'}, Key{'-'}, Key{'\''}, keys::space, keys::enter, keys::esc,
                  keys::backspace, keys::up, keys::down, keys::left})
    EXPECT_EQ(webKeyAction(domKeyOf(key), 0).key, key) << keyName(key);
  EXPECT_EQ(domKeyOf(Key{}), "");
}

}  // namespace
}  // namespace suite
