// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace suite {
namespace {

struct KeyCase {
  // Also becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  // An empty Key means that the press gives no key here.
  Key expected;
};

// GoogleTest finds this through the namespace of KeyCase and uses it to show the parameter;
// without it the bytes of the struct would be printed.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyMappingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, GivesTheSuiteKeyValue) {
  const KeyCase& c = GetParam();
  const KeyAction action = keyActionFor(c.key, c.modifiers);
  EXPECT_EQ(action.key, c.expected);
  // No case in this table may set off a window command, not even plain Enter, which does so with
  // Alt.
  EXPECT_EQ(action.command, WindowCommand::none);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMappingTest,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, keys::enter},
        KeyCase{"KeyPadEnter", SDLK_KP_ENTER, KMOD_NUM, keys::enter}, KeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, keys::esc},
        KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, keys::backspace},
        KeyCase{"Tab", SDLK_TAB, KMOD_NONE, keys::tab}, KeyCase{"Home", SDLK_HOME, KMOD_NONE, keys::home},
        KeyCase{"Up", SDLK_UP, KMOD_NONE, keys::up}, KeyCase{"PgUp", SDLK_PAGEUP, KMOD_NONE, keys::pageUp},
        KeyCase{"Left", SDLK_LEFT, KMOD_NONE, keys::left}, KeyCase{"Right", SDLK_RIGHT, KMOD_NONE, keys::right},
        KeyCase{"End", SDLK_END, KMOD_NONE, keys::end}, KeyCase{"Down", SDLK_DOWN, KMOD_NONE, keys::down},
        KeyCase{"PgDn", SDLK_PAGEDOWN, KMOD_NONE, keys::pageDown}, KeyCase{"Ins", SDLK_INSERT, KMOD_NONE, keys::insert},
        KeyCase{"Del", SDLK_DELETE, KMOD_NONE, keys::del}, KeyCase{"F1", SDLK_F1, KMOD_NONE, keys::function(1)},
        KeyCase{"F10", SDLK_F10, KMOD_NONE, keys::function(10)},
        // The arrows of the arrow keys count even with NumLock on.
        KeyCase{"UpWithNumLock", SDLK_UP, KMOD_NUM, keys::up},
        // The key pad with NumLock off is the arrows and the keys around them.
        KeyCase{"PadHome", SDLK_KP_7, KMOD_NONE, keys::home}, KeyCase{"PadUp", SDLK_KP_8, KMOD_NONE, keys::up},
        KeyCase{"PadPgUp", SDLK_KP_9, KMOD_NONE, keys::pageUp}, KeyCase{"PadLeft", SDLK_KP_4, KMOD_NONE, keys::left},
        KeyCase{"PadRight", SDLK_KP_6, KMOD_NONE, keys::right}, KeyCase{"PadEnd", SDLK_KP_1, KMOD_NONE, keys::end},
        KeyCase{"PadDown", SDLK_KP_2, KMOD_NONE, keys::down}, KeyCase{"PadPgDn", SDLK_KP_3, KMOD_NONE, keys::pageDown},
        KeyCase{"PadIns", SDLK_KP_0, KMOD_NONE, keys::insert}, KeyCase{"PadDel", SDLK_KP_PERIOD, KMOD_NONE, keys::del},
        // With NumLock on its digits come as text, not from here.
        KeyCase{"PadDigitWithNumLock", SDLK_KP_4, KMOD_NUM, {}}, KeyCase{"PadFive", SDLK_KP_5, KMOD_NONE, {}},
        // Printable keys come as text too, so the layout decides what they type.
        KeyCase{"Letter", SDLK_a, KMOD_NONE, {}}, KeyCase{"Space", SDLK_SPACE, KMOD_NONE, {}},
        KeyCase{"F12", SDLK_F12, KMOD_NONE, {}}, KeyCase{"Shift", SDLK_LSHIFT, KMOD_NONE, {}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A press that gives a command gives no key, so Alt+Enter does not also answer a question as
// Enter. Either Alt or Ctrl key will do, and Caps Lock or Shift held as well makes no difference,
// so the modifiers cannot be compared for equality with a single one.
TEST(AdultKeys, BelongToTheWindowAndReachNoProgram) {
  const struct {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    WindowCommand command;
  } cases[] = {{"F11", SDLK_F11, KMOD_NONE, WindowCommand::toggleFullScreen},
               {"left Alt+Enter", SDLK_RETURN, KMOD_LALT, WindowCommand::toggleFullScreen},
               {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, WindowCommand::toggleFullScreen},
               {"Alt+key pad Enter", SDLK_KP_ENTER, KMOD_LALT, WindowCommand::toggleFullScreen},
               {"left Ctrl+Q", SDLK_q, KMOD_LCTRL, WindowCommand::quit},
               {"right Ctrl+Q with Caps Lock", SDLK_q, KMOD_RCTRL | KMOD_CAPS, WindowCommand::quit},
               {"Ctrl+M", SDLK_m, KMOD_LCTRL, WindowCommand::toggleSound},
               {"Ctrl+Shift+M", SDLK_m, KMOD_LCTRL | KMOD_LSHIFT, WindowCommand::toggleSound}};
  for (const auto& c : cases) {
    const KeyAction action = keyActionFor(c.key, c.modifiers);
    EXPECT_EQ(action.command, c.command) << c.name;
    EXPECT_EQ(action.key, Key{}) << c.name;
  }
  // Without Ctrl they are letters, which come as text.
  EXPECT_EQ(keyActionFor(SDLK_q, KMOD_NONE).command, WindowCommand::none);
  // Shift alone is not enough, though Ctrl+Shift+M above is a command.
  EXPECT_EQ(keyActionFor(SDLK_m, KMOD_LSHIFT).command, WindowCommand::none);
}

TEST(TextKeys, GivesEachPrintableCharacterAsAKeyAndDropsTheRest) {
  EXPECT_EQ(keysFromText("aZ 9~"), (std::vector<Key>{Key{'a'}, Key{'Z'}, Key{' '}, Key{'9'}, Key{'~'}}));
  // é is its code in the PC set, for a name; € has no place among the keys the programs read.
  EXPECT_EQ(keysFromText("\xc3\xa9x\xe2\x82\xac"), (std::vector<Key>{Key{'\x82'}, Key{'x'}}));
  // A broken sequence types nothing, and takes nothing after it with it.
  EXPECT_EQ(keysFromText("\xc3x"), (std::vector<Key>{Key{'x'}}));
  EXPECT_EQ(keysFromText("\x7f\t"), (std::vector<Key>{}));
}

}  // namespace
}  // namespace suite
