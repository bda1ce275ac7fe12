// SPDX-License-Identifier: GPL-3.0-or-later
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
        // A letter beyond ASCII is its PC code, for a name; one the PC set lacks, and keys that
        // type nothing, are not the suite's.
        KeyCase{"é", 0, Key('\x82')}, KeyCase{"Ö", webShift, Key('\x99')}, KeyCase{"€", 0, {}},
        KeyCase{"é", webCtrl, {}}, KeyCase{"Dead", 0, {}}, KeyCase{"Shift", webShift, {}},
        KeyCase{"Unidentified", 0, {}},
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

std::string fileText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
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

// The page names the adult's keys on its bar's buttons (their titles, in every
// language, say the keys of data-keys) and in its first hint.
// Each name is a key the page really takes for what the button does: the
// suite's own (F11, Ctrl+M), or Alt+Shift and a letter, which the page's
// script gives to the button itself (barKeys in web_library.js).
TEST(WebKeys, ThePageNamesTheAdultsKeysItTakes) {
  const std::string page = fileText(SUITE_PAGE), library = fileText(SUITE_PAGE_LIBRARY);
  std::smatch bar;
  ASSERT_TRUE(std::regex_search(library, bar, std::regex(R"re(barKeys = \{([^}]*)\})re")));
  const std::string barKeys = bar[1].str();
  const struct {
    std::regex named;  // the names, as the page writes them
    std::string button;
    WindowCommand command;  // none: only the bar's key
  } cases[] = {
      {std::regex(R"re(<button id="adults"[^>]*data-keys="([^"]+)")re"), "adults", WindowCommand::none},
      {std::regex(R"re(<button id="mute"[^>]*data-keys="([^"]+)")re"), "mute", WindowCommand::toggleSound},
      {std::regex(R"re(<button id="full-screen"[^>]*data-keys="([^"]+)")re"), "full-screen",
       WindowCommand::toggleFullScreen},
      {std::regex(R"re(([A-Za-z0-9+]+): full screen\.)re"), "full-screen", WindowCommand::toggleFullScreen},
  };
  for (const auto& c : cases) {
    std::smatch found;
    ASSERT_TRUE(std::regex_search(page, found, c.named)) << "index.html no longer names a key for " << c.button;
    // "F11, Alt+Shift+F": each of the keys named.
    std::stringstream names(found[1].str());
    for (std::string name; std::getline(names >> std::ws, name, ',');) {
      if (name.rfind("Alt+Shift+", 0) == 0)
        EXPECT_NE(barKeys.find("Key" + name.substr(10) + ": '" + c.button + "'"), std::string::npos) << name;
      else
        EXPECT_EQ(pressed(name).command, c.command) << name;
    }
  }
}

}  // namespace
}  // namespace suite
