// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/environment_of.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

using testing::environmentOf;

std::string here() { return fs::current_path().string(); }

// A parent's own copy wins over the school's, the school's over the
// packages', and the suite's own is the last resort.
TEST(StandardSearchTest, CurrentFolderThenTheUsersThenTheAdministratorsThenTheXdgFolders) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> folders;
  } cases[] = {
      {"defaults",
       {{"HOME", "/home/ann"}},
       {here(), "/home/ann/.local/share/arithmetic-suite", "/etc/arithmetic-suite", "/usr/local/share/arithmetic-suite",
        "/usr/share/arithmetic-suite"}},
      {"set by the user",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_DATA_DIRS", "/a:/b/"}},
       {here(), "/data/arithmetic-suite", "/etc/arithmetic-suite", "/a/arithmetic-suite", "/b/arithmetic-suite"}},
      // A relative or empty entry would make the search depend on where the
      // suite is started: the user's folder is then the default one, and an
      // entry of the list is left out.
      {"relative entries",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "rel"}, {"XDG_DATA_DIRS", "::share:/opt/suite/share"}},
       {here(), "/home/ann/.local/share/arithmetic-suite", "/etc/arithmetic-suite",
        "/opt/suite/share/arithmetic-suite"}},
      {"set but empty",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}},
       {here(), "/home/ann/.local/share/arithmetic-suite", "/etc/arithmetic-suite", "/usr/local/share/arithmetic-suite",
        "/usr/share/arithmetic-suite"}},
      {"no home",
       {{"HOME", ""}},
       {here(), "/etc/arithmetic-suite", "/usr/local/share/arithmetic-suite", "/usr/share/arithmetic-suite"}},
      // A folder named twice is looked in once, where it first comes.
      {"named twice",
       {{"XDG_DATA_HOME", "/usr/share"}, {"XDG_DATA_DIRS", "/etc:/usr/share:/srv"}},
       {here(), "/usr/share/arithmetic-suite", "/etc/arithmetic-suite", "/srv/arithmetic-suite"}},
  };
  for (const auto& c : cases) {
    const TextFileSearch search =
        standardSearch("/opt/suite/bin", "../share/arithmetic-suite/shipped", environmentOf(c.environment));
    EXPECT_EQ(search.folders, c.folders) << c.name;
    EXPECT_EQ(search.shippedFolder, "/opt/suite/share/arithmetic-suite/shipped") << c.name;
    EXPECT_TRUE(search.languageFolders.empty()) << c.name;
    EXPECT_TRUE(search.chosenFiles.empty()) << c.name;
  }
  EXPECT_EQ(standardSearch("", "../share/arithmetic-suite/shipped", environmentOf({})).shippedFolder, "")
      << "no shipped copies where the executable's folder is unknown";
}

class FindTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) / ("search-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    for (const char* folder : {"first", "second", "third"}) fs::create_directories(root_ / folder);
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const fs::path& file, const std::string& text) { std::ofstream(root_ / file) << text; }
  std::string at(const char* folder) const { return (root_ / folder).string(); }

  fs::path root_;
};

TEST_F(FindTextFileTest, TakesTheFirstFolderThatHoldsTheFile) {
  write("second/menu.dat", "second");
  write("third/MENU.DAT", "third");
  const FoundTextFile found = findTextFile({{at("first"), at("second"), at("third")}, {}, {}}, "MENU.DAT");
  EXPECT_TRUE(found.read.ok());
  EXPECT_EQ(found.read.text, "second");
  EXPECT_EQ(found.folder, at("second"));
  EXPECT_EQ(found.foldersLookedIn, (std::vector<std::string>{at("first"), at("second")}));
}

// The adult hears of the file that is there but unusable, not of one further on.
TEST_F(FindTextFileTest, AnUnusableFileEndsTheSearch) {
  fs::create_directories(root_ / "second" / "MENU.DAT");
  write("third/MENU.DAT", "third");
  const FoundTextFile found = findTextFile({{at("first"), at("second"), at("third")}, {}, {}}, "MENU.DAT");
  EXPECT_EQ(found.read.outcome, TextFileRead::Outcome::notPlainFile);
  EXPECT_EQ(found.folder, at("second"));
}

// A folder of the search that cannot be opened is no place the file is: the
// search goes past it, and a message names only folders that could hold it.
// (Tests run as root, whom no permission stops: a loop of links and a name
// too long stand for every folder that cannot be opened.)
TEST_F(FindTextFileTest, GoesPastFoldersThatCannotBeOpened) {
  fs::create_symlink(root_ / "loop-b", root_ / "loop-a");
  fs::create_symlink(root_ / "loop-a", root_ / "loop-b");
  const std::string tooLong = at("first") + "/" + std::string(300, 'x');
  write("third/MENU.DAT", "third");
  const std::vector<std::string> folders{at("gone"), at("loop-a"), tooLong, at("second"), at("third")};
  const FoundTextFile found = findTextFile({folders, {}, {}}, "MENU.DAT");
  EXPECT_TRUE(found.read.ok()) << found.read.detail;
  EXPECT_EQ(found.read.text, "third");
  EXPECT_EQ(found.foldersLookedIn, (std::vector<std::string>{at("second"), at("third")}));

  fs::remove(root_ / "third" / "MENU.DAT");
  EXPECT_EQ(findTextFile({folders, {}, {}}, "MENU.DAT").foldersLookedIn,
            (std::vector<std::string>{at("second"), at("third")}));
}

TEST_F(FindTextFileTest, ListsEveryFolderLookedInWhenNoneHoldsIt) {
  const FoundTextFile found = findTextFile({{at("first"), at("second"), at("third")}, {}, {}}, "MENU.DAT");
  EXPECT_EQ(found.read.outcome, TextFileRead::Outcome::missing);
  EXPECT_EQ(found.folder, "");
  EXPECT_EQ(found.foldersLookedIn, (std::vector<std::string>{at("first"), at("second"), at("third")}));
}

TEST_F(FindTextFileTest, AChosenFileIsTheOnlyOneRead) {
  write("first/MENU.DAT", "first");
  write("third/lessons.txt", "chosen");
  const std::string chosen = at("third") + "/lessons.txt";
  const FoundTextFile found = findTextFile({{at("first")}, {{"MENU.DAT", chosen}}, {}}, "MENU.DAT");
  EXPECT_EQ(found.read.text, "chosen");
  EXPECT_EQ(found.chosenFile, chosen);
  EXPECT_TRUE(found.foldersLookedIn.empty());

  const FoundTextFile missing = findTextFile({{at("first")}, {{"MENU.DAT", chosen + ".gone"}}, {}}, "MENU.DAT");
  EXPECT_EQ(missing.read.outcome, TextFileRead::Outcome::missing) << "no falling back to the folders";
  EXPECT_EQ(missing.chosenFile, chosen + ".gone");
}

// Each folder in turn, a copy for the child's language before the folder's
// own, and the shipped copy after every other.
TEST_F(FindTextFileTest, TheChildsLanguageInEachFolderThenTheFolderThenTheShippedCopy) {
  fs::create_directories(root_ / "second" / "de");
  write("second/de/MENU.DAT", "second, de");
  write("second/MENU.DAT", "second");
  write("third/MENU.DAT", "shipped");
  TextFileSearch search{{at("first"), at("second")}, {}, at("third"), {"de"}};
  const struct {
    const char* removed;  // before the search
    const char* text;     // nothing: missing
    std::vector<std::string> lookedIn;
  } steps[] = {
      {nullptr, "second, de", {at("first"), at("second/de")}},
      {"second/de/MENU.DAT", "second", {at("first"), at("second/de"), at("second")}},
      {"second/MENU.DAT", "shipped", {at("first"), at("second/de"), at("second"), at("third")}},
      {"third/MENU.DAT", nullptr, {at("first"), at("second/de"), at("second"), at("third")}},
  };
  for (const auto& step : steps) {
    if (step.removed) fs::remove(root_ / step.removed);
    const FoundTextFile found = findTextFile(search, "MENU.DAT");
    const std::string after = step.removed ? step.removed : "nothing";
    EXPECT_EQ(found.read.ok() ? found.read.text : "", step.text ? step.text : "") << "with " << after << " gone";
    EXPECT_EQ(found.foldersLookedIn, step.lookedIn) << "with " << after << " gone";
    EXPECT_EQ(found.shippedFolder, step.lookedIn.back() == at("third") ? at("third") : "")
        << "the shipped folder is known when it was looked in";
  }
  // Not installed, the shipped folder does not exist and is nowhere in a message.
  fs::remove_all(root_ / "third");
  EXPECT_EQ(findTextFile(search, "MENU.DAT").shippedFolder, "");
}

}  // namespace
}  // namespace suite
