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

// A parent's own copy in their data folder wins over the installed one.
TEST(StandardFoldersTest, CurrentFolderThenTheUsersThenThePrefixThenTheXdgFolders) {
  const struct {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> folders;
  } cases[] = {
      {"defaults",
       {{"HOME", "/home/ann"}},
       {here(), "/home/ann/.local/share/arithmetic-suite", "/opt/suite/share/arithmetic-suite",
        "/usr/local/share/arithmetic-suite", "/usr/share/arithmetic-suite"}},
      {"set by the user",
       {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data"}, {"XDG_DATA_DIRS", "/a:/b/"}},
       {here(), "/data/arithmetic-suite", "/opt/suite/share/arithmetic-suite", "/a/arithmetic-suite",
        "/b/arithmetic-suite"}},
      // Relative or empty entries would make the search depend on where the
      // suite is started; the XDG rules say to ignore them.
      {"relative and empty entries",
       {{"XDG_DATA_HOME", "rel"}, {"XDG_DATA_DIRS", "::share:/opt/suite/share"}},
       {here(), "/opt/suite/share/arithmetic-suite"}},
      {"set but empty",
       {{"XDG_DATA_HOME", ""}, {"XDG_DATA_DIRS", ""}, {"HOME", ""}},
       {here(), "/opt/suite/share/arithmetic-suite", "/usr/local/share/arithmetic-suite",
        "/usr/share/arithmetic-suite"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(standardFolders("/opt/suite/bin", "../share/arithmetic-suite", environmentOf(c.environment)), c.folders)
        << c.name;
  // Installed in /usr, the prefix's folder is an XDG folder too: looked in once.
  EXPECT_EQ(standardFolders("/usr/bin", "../share/arithmetic-suite", environmentOf({})),
            (std::vector<std::string>{here(), "/usr/share/arithmetic-suite", "/usr/local/share/arithmetic-suite"}));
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

}  // namespace
}  // namespace suite
