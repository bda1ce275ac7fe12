#include "platform/remembered_choices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/environment_of.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

using testing::environmentOf;

TEST(RememberedChoicesTest, LivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/home/ann"}})),
            "/c/arithmetic-suite/settings");
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"HOME", "/home/ann"}})),
            "/home/ann/.config/arithmetic-suite/settings");
  // A relative folder would change with the folder the suite is started in.
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/ann"}})),
            "/home/ann/.config/arithmetic-suite/settings");
  EXPECT_EQ(rememberedChoicesFile(environmentOf({})), "");
}

TEST(RememberedChoicesTest, ReadsWhatItWritesAndRefusesAnythingElse) {
  const struct {
    const char* text;
    std::optional<RememberedChoices> choices;
  } cases[] = {
      {"", RememberedChoices{}},
      {"fullscreen=yes\nmute=no\n", RememberedChoices{true, false}},
      {"# a note\r\n\r\nmute=yes\r\n", RememberedChoices{std::nullopt, true}},
      {"mute=on\n", std::nullopt},
      {"volume=11\n", std::nullopt},
      {"fullscreen\n", std::nullopt},
      {"\x7f"
       "ELF\x02\x01",
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseRememberedChoices(c.text), c.choices) << c.text;
  for (const RememberedChoices& choices :
       {RememberedChoices{}, RememberedChoices{true, std::nullopt}, RememberedChoices{false, true}})
    EXPECT_EQ(parseRememberedChoices(formatRememberedChoices(choices)), choices);
}

class RememberedChoicesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("choices-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    file_ = (root_ / "config" / "arithmetic-suite" / "settings").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::string file_;
};

TEST_F(RememberedChoicesFileTest, AMissingFileIsNoChoiceAndAWrittenOneIsReadBack) {
  std::string warning = "stale";
  EXPECT_EQ(readRememberedChoices(file_, warning), RememberedChoices{});
  EXPECT_EQ(warning, "");
  const Outcome<> written = writeRememberedChoices(file_, {true, false});
  ASSERT_TRUE(written) << written.problem();
  EXPECT_EQ(readRememberedChoices(file_, warning), (RememberedChoices{true, false}));
  EXPECT_EQ(warning, "");
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file_).parent_path()), fs::directory_iterator()), 1)
      << "nothing left beside the file";
}

// Whatever is in the way costs one line and the suite starts as it would
// have without the file.
TEST_F(RememberedChoicesFileTest, ABrokenOrUnreadableFileIsIgnoredWithOneLine) {
  fs::create_directories(fs::path(file_).parent_path());
  std::ofstream(file_) << "fullscreen=perhaps\n";
  std::string warning;
  EXPECT_EQ(readRememberedChoices(file_, warning), RememberedChoices{});
  EXPECT_EQ(warning, file_ + " is not a settings file of the suite");

  fs::remove(file_);
  fs::create_directories(file_);
  EXPECT_EQ(readRememberedChoices(file_, warning), RememberedChoices{});
  EXPECT_EQ(warning, file_ + " is not a plain file: it is a folder");
  EXPECT_EQ(warning.find('\n'), std::string::npos);

  const Outcome<> written = writeRememberedChoices(file_, {true, true});
  EXPECT_FALSE(written);
  EXPECT_NE(written.problem().find(file_), std::string::npos) << written.problem();
}

}  // namespace
}  // namespace suite
