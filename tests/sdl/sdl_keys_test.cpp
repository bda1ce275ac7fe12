#include "platform/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace suite {
namespace {

using namespace std::string_literals;

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 modifiers;
  std::string expected;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class KeyMappingTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, givesTheSuiteKeyValue) {
  const KeyCase& c = GetParam();
  const KeyAction action = keyActionFor(c.key, c.modifiers);
  EXPECT_EQ(action.key, c.expected);
  EXPECT_EQ(action.command, WindowCommand::none);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMappingTest,
    ::testing::Values(
        KeyCase{"Enter", SDLK_RETURN, KMOD_NONE, "\r"}, KeyCase{"KeyPadEnter", SDLK_KP_ENTER, KMOD_NUM, "\r"},
        KeyCase{"Esc", SDLK_ESCAPE, KMOD_NONE, "\x1b"}, KeyCase{"Backspace", SDLK_BACKSPACE, KMOD_NONE, "\b"},
        KeyCase{"Tab", SDLK_TAB, KMOD_NONE, "\t"}, KeyCase{"Home", SDLK_HOME, KMOD_NONE, "\0G"s},
        KeyCase{"Up", SDLK_UP, KMOD_NONE, "\0H"s}, KeyCase{"PgUp", SDLK_PAGEUP, KMOD_NONE, "\0I"s},
        KeyCase{"Left", SDLK_LEFT, KMOD_NONE, "\0K"s}, KeyCase{"Right", SDLK_RIGHT, KMOD_NONE, "\0M"s},
        KeyCase{"End", SDLK_END, KMOD_NONE, "\0O"s}, KeyCase{"Down", SDLK_DOWN, KMOD_NONE, "\0P"s},
        KeyCase{"PgDn", SDLK_PAGEDOWN, KMOD_NONE, "\0Q"s}, KeyCase{"Ins", SDLK_INSERT, KMOD_NONE, "\0R"s},
        KeyCase{"Del", SDLK_DELETE, KMOD_NONE, "\0S"s}, KeyCase{"F1", SDLK_F1, KMOD_NONE, "\0;"s},
        KeyCase{"F10", SDLK_F10, KMOD_NONE, "\0D"s},
        // The arrows of the arrow keys count even with NumLock on.
        KeyCase{"UpWithNumLock", SDLK_UP, KMOD_NUM, "\0H"s},
        // The key pad with NumLock off is the arrows and the keys around them.
        KeyCase{"PadHome", SDLK_KP_7, KMOD_NONE, "\0G"s}, KeyCase{"PadUp", SDLK_KP_8, KMOD_NONE, "\0H"s},
        KeyCase{"PadPgUp", SDLK_KP_9, KMOD_NONE, "\0I"s}, KeyCase{"PadLeft", SDLK_KP_4, KMOD_NONE, "\0K"s},
        KeyCase{"PadRight", SDLK_KP_6, KMOD_NONE, "\0M"s}, KeyCase{"PadEnd", SDLK_KP_1, KMOD_NONE, "\0O"s},
        KeyCase{"PadDown", SDLK_KP_2, KMOD_NONE, "\0P"s}, KeyCase{"PadPgDn", SDLK_KP_3, KMOD_NONE, "\0Q"s},
        KeyCase{"PadIns", SDLK_KP_0, KMOD_NONE, "\0R"s}, KeyCase{"PadDel", SDLK_KP_PERIOD, KMOD_NONE, "\0S"s},
        // With NumLock on its digits come as text, not from here.
        KeyCase{"PadDigitWithNumLock", SDLK_KP_4, KMOD_NUM, ""}, KeyCase{"PadFive", SDLK_KP_5, KMOD_NONE, ""},
        // Printable keys come as text too, so the layout decides what they type.
        KeyCase{"Letter", SDLK_a, KMOD_NONE, ""}, KeyCase{"Space", SDLK_SPACE, KMOD_NONE, ""},
        KeyCase{"F12", SDLK_F12, KMOD_NONE, ""}, KeyCase{"Shift", SDLK_LSHIFT, KMOD_NONE, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(AdultKeys, belongToTheWindowAndReachNoProgram) {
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
    EXPECT_EQ(action.key, "") << c.name;
  }
  // Without Ctrl they are letters, which come as text.
  EXPECT_EQ(keyActionFor(SDLK_q, KMOD_NONE).command, WindowCommand::none);
  EXPECT_EQ(keyActionFor(SDLK_m, KMOD_LSHIFT).command, WindowCommand::none);
}

TEST(TextKeys, givesEachPrintableCharacterAsAKeyAndDropsTheRest) {
  EXPECT_EQ(keysFromText("aZ 9~"), (std::vector<std::string>{"a", "Z", " ", "9", "~"}));
  // é and € have no place among the keys the programs read.
  EXPECT_EQ(keysFromText("\xc3\xa9x\xe2\x82\xac"), (std::vector<std::string>{"x"}));
  EXPECT_EQ(keysFromText("\x7f\t"), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace suite
