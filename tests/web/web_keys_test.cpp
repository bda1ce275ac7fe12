#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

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

// A key as the page names it for the adult ("Ctrl+M", "F11"), pressed.
WebKeyAction pressed(const std::string& named) {
  int modifiers = 0;
  std::string key = named;
  for (const auto& [prefix, modifier] : {std::pair{"Ctrl+", webCtrl}, std::pair{"Alt+", webAlt}})
    if (key.rfind(prefix, 0) == 0) {
      modifiers |= modifier;
      key.erase(0, std::string_view(prefix).size());
    }
  // A letter comes without Shift as the small one.
  if (key.size() == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
  return webKeyAction(key, modifiers);
}

// The page names the adult's keys on its buttons and in its first hint; each
// name is a key the page really takes for what the button does.
TEST(WebKeys, ThePageNamesTheAdultsKeysItTakes) {
  std::ifstream in(SUITE_PAGE, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const struct {
    std::regex named;  // the name, as the page writes it
    WindowCommand command;
  } cases[] = {
      {std::regex(R"re(<button id="mute"[^>]*title="([^"]+)")re"), WindowCommand::toggleSound},
      {std::regex(R"re(<button id="full-screen"[^>]*title="([^"]+)")re"), WindowCommand::toggleFullScreen},
      {std::regex(R"re(([A-Za-z0-9+]+): full screen\.)re"), WindowCommand::toggleFullScreen},
  };
  for (const auto& c : cases) {
    std::smatch found;
    ASSERT_TRUE(std::regex_search(page, found, c.named)) << "index.html no longer names a key there";
    EXPECT_EQ(pressed(found[1]).command, c.command) << found[1];
  }
}

}  // namespace
}  // namespace suite
