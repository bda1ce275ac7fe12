// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/remembered_choices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/environment_of.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

using testing::environmentOf;

// Checks where the full-screen and mute choices are kept, how their text is parsed and formatted,
// and how the file is read and written on a real disk. The path and text tests touch no files; the
// others share a fixture that gives each test an empty scratch root. Reading reports trouble
// through a warning string and falls back to no choices, while writing returns an outcome whose
// problem text names the file. The write tests also look at permissions and count the entries in
// the folder, so a write has to leave exactly one file there.
TEST(RememberedChoicesTest, LivesInTheUsersConfigurationFolder) {
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/home/ann"}})),
            "/c/arithmetic-suite/settings");
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"HOME", "/home/ann"}})),
            "/home/ann/.config/arithmetic-suite/settings");
  // A relative folder would change with the folder the suite is started in.
  EXPECT_EQ(rememberedChoicesFile(environmentOf({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/home/ann"}})),
            "/home/ann/.config/arithmetic-suite/settings");
  // With neither variable set there is no folder to build on, and the empty path stands for that.
  EXPECT_EQ(rememberedChoicesFile(environmentOf({})), "");
}

// Parsing has two kinds of empty answer: a RememberedChoices with nothing set, for text that makes
// no choice, and nullopt, for text that is refused as a whole.
TEST(RememberedChoicesTest, ReadsWhatItWritesAndRefusesAnythingElse) {
  const struct {
    const char* text;
    // The first member is full screen and the second mute; each is itself optional, so "never
    // chosen" stays distinct from "no".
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
  // A choice left unset has to come back unset, not as false, so the round trip includes partly
  // filled values.
  for (const RememberedChoices& choices :
       {RememberedChoices{}, RememberedChoices{true, std::nullopt}, RememberedChoices{false, true}})
    EXPECT_EQ(parseRememberedChoices(formatRememberedChoices(choices)), choices);
}

// Gives each test its own settings path under a scratch root, removed before and after. SetUp
// creates none of the folders, so a test that writes first also checks that the write makes them.
class RememberedChoicesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = fs::path(::testing::TempDir()) / ("choices-" + std::to_string(::getpid()));
    // Clears what an earlier run that ended before TearDown may have left under the same process
    // id.
    fs::remove_all(root_);
    file_ = (root_ / "config" / "arithmetic-suite" / "settings").string();
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  std::string file_;
};

TEST_F(RememberedChoicesFileTest, AMissingFileIsNoChoiceAndAWrittenOneIsReadBack) {
  // Starts non-empty to show that a successful read clears the warning, rather than leaving the
  // caller with an old one.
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

// A folder made by `mkdir -p` (0755) is made its user's only, the folders
// made on the way are, and the file is; a folder of another name that was
// already there is the user's own choice.
TEST_F(RememberedChoicesFileTest, TheSettingsAreTheUsersOnlyWhateverMadeTheFolder) {
  const fs::path folder = fs::path(file_).parent_path();
  // The first round starts with no folders at all, so the write makes the whole chain; the second
  // starts with open folders and an open file already in place.
  for (const bool madeBefore : {false, true}) {
    fs::remove_all(root_);
    if (madeBefore) {
      fs::create_directories(folder);
      // Owner everything, group and others read and execute: 0755, set explicitly so that the
      // umask of the test run has no say.
      fs::permissions(root_ / "config", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
      fs::permissions(folder, fs::status(root_ / "config").permissions());
      std::ofstream(file_) << "mute=no\n";
      fs::permissions(file_,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
    const Outcome<> written = writeRememberedChoices(file_, {true, false});
    ASSERT_TRUE(written) << written.problem();
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << madeBefore;
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write) << madeBefore;
    // Expects owner-only exactly when the write made "config" itself; in the second round it must
    // still be 0755.
    EXPECT_EQ(fs::status(root_ / "config").permissions() == fs::perms::owner_all, !madeBefore);
  }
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
  // Puts a folder where the file should be, a case that opening and parsing alone would not
  // explain clearly.
  fs::create_directories(file_);
  EXPECT_EQ(readRememberedChoices(file_, warning), RememberedChoices{});
  EXPECT_EQ(warning, file_ + " is not a plain file: it is a folder");
  EXPECT_EQ(warning.find('\n'), std::string::npos);

  // The write must fail here too, and its message must name the path so that the user can find
  // what is in the way.
  const Outcome<> written = writeRememberedChoices(file_, {true, true});
  EXPECT_FALSE(written);
  EXPECT_NE(written.problem().find(file_), std::string::npos) << written.problem();
}

// A settings file kept elsewhere behind a link stays there, the user's own.
TEST_F(RememberedChoicesFileTest, AWriteGoesThroughALink) {
  const fs::path target = root_ / "kept" / "settings";
  fs::create_directories(target.parent_path());
  fs::create_directories(fs::path(file_).parent_path());
  std::ofstream(target) << "mute=no\n";
  // Starts the target at 0644, so the owner-only check below can pass only if the write tightened
  // the file behind the link.
  fs::permissions(target,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(target, file_);
  const Outcome<> written = writeRememberedChoices(file_, {true, true});
  ASSERT_TRUE(written) << written.problem();
  // Moving a new file over the link's own path would replace the link and leave the target with
  // its old "mute=no".
  EXPECT_TRUE(fs::is_symlink(file_));
  std::string warning;
  // Reads the target by its own path, so the result cannot come from a file put in place of the
  // link.
  EXPECT_EQ(readRememberedChoices(target.string(), warning), (RememberedChoices{true, true}));
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1)
      << "nothing left beside the file";
}

// A file an adult made read-only, to lock a kiosk, stays as it is: a change
// made in the window holds until the suite ends and is not written.
TEST_F(RememberedChoicesFileTest, AReadOnlyFileIsKeptAsItIs) {
  // The first write creates the folders and a file with known content, which is then locked.
  const Outcome<> written = writeRememberedChoices(file_, {true, false});
  ASSERT_TRUE(written) << written.problem();
  const std::string locked = formatRememberedChoices({true, false});
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Outcome<> refused = writeRememberedChoices(file_, {false, true});
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.problem(), file_ + " is read-only, and is kept as it is");
  std::ifstream in(file_);
  // Compares the bytes themselves: the refused write asked for the opposite of both choices, so
  // even a partial write would show.
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), locked);
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file_).parent_path()), fs::directory_iterator()), 1)
      << "nothing left beside the file";
}

}  // namespace
}  // namespace suite
