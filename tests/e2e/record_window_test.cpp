// SPDX-License-Identifier: GPL-3.0-or-later
// A child's game in the real window is kept in the adult's record: PIVOLEN,
// Do it yourself, 3 problems, and its row read back with Debian's sqlite3.
#include "tests/e2e/record_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/screen_text.h"
#include "tests/e2e/pivolen_game.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;

// 1 where the column holds a local date and time as the record writes them.
std::string dateTimeShape(const std::string& column) {
  // GLOB must match the whole value, so a fraction of a second or a zone suffix after the seconds
  // gives 0. The column name goes into the SQL as it stands.
  return column + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'";
}

class RecordWindow : public WindowWithRecord {
 protected:
  std::string folderListing() const {
    std::string listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataHome_))
      listing += entry.path().string() + " ";
    return listing;
  }

  // PIVOLEN in a window of its own, keeping its record in the test's folder.
  std::unique_ptr<SuiteWindow> openPivolen() {
    std::string why;
    auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/pivolen", why, {},
                                    {{"XDG_DATA_HOME", dataHome_.string()}});
    EXPECT_TRUE(window) << why;
    return window;
  }
};

TEST_F(RecordWindow, AGameOfThreeProblemsWritesItsRow) {
  const auto window = openPivolen();
  if (!window) return;
  playToTheLastBanner(*window);
  if (HasFatalFailure()) return;
  window->press("space");
  waitForText(*window, "That's 100%.");
  waitForText(*window, "Do you want to play again? ");

  // The row is written as the question comes up.
  const std::string row = rowsOnceKept(
      "SELECT length(device) = 32 AND device NOT GLOB '*[^0-9a-f]*', game, " + dateTimeShape("began") + ", " +
      dateTimeShape("ended") +
      ", first_name, last_name, lesson, option, option_name, quote(digits), quote(numbers), asked, tried, right, "
      "percent, left_by_esc FROM results");
  EXPECT_EQ(row, "1|1|1|1|Anne|lee|PIVOLEN|3|Do it yourself|NULL|NULL|3|3|3|100|0\n")
      << "the row kept: \"" << row << "\"; in " << dataHome_ << ": " << folderListing();
  EXPECT_EQ(rowsOnceKept("SELECT count(*), sum(right), min(length(typed) >= 3) FROM problem_results"), "3|3|1\n");
  EXPECT_EQ(window->errorsWritten(), "");
}

// The last answer given, the child closes the window before the report: the
// game and its problems are kept all the same.
TEST_F(RecordWindow, AGameClosedAfterItsLastAnswerIsKept) {
  const auto window = openPivolen();
  if (!window) return;
  playToTheLastBanner(*window);
  if (HasFatalFailure()) return;
  window->pressCloseButton();
  EXPECT_EQ(window->exitStatus(promptPatience), 0);
  EXPECT_EQ(rowsOnceKept("SELECT game, tried, right, percent, left_by_esc FROM results"), "1|3|3|100|0\n")
      << "in " << dataHome_ << ": " << folderListing();
  EXPECT_EQ(rowsOnceKept("SELECT count(*), sum(right) FROM problem_results"), "3|3\n");
  EXPECT_EQ(window->errorsWritten(), "");
}

}  // namespace
}  // namespace suite::testing
