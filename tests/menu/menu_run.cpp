// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/menu/menu_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <fstream>

#include "platform/screen_text.h"

namespace suite::testing {

namespace {

// The hand as the child sees it: 14 by 15 pixels in colour 1.
constexpr std::array<std::string_view, 15> hand = {
    "............##", "..........###.", ".........###..", ".......###....", "........#.##..",
    "...#####.##.#.", "...##.###..##.", "..####....##.#", "..####.#....##", "..####.###....",
    ".####.#######.", ".###########..", ".#####.###....", "########......", "#######.......",
};

// Everything the hand can cover as it moves, from above lesson 1 to below the exit line.
constexpr int stripLeft = 5, stripRight = 20, stripTop = 26, stripBottom = 155;

// Compares every pixel of the strip, not just the hand's own, so a second hand, a leftover piece
// or any other colour makes it false. The strip is 16 columns wide and the hand 14, so columns 19
// and 20 must be blank. With `drawn` set, the pixel at (19,41) must be lit as well, just right of
// the hand's own columns.
bool handIsAt(const FrameBuffer& frame, int top, bool drawn = false) {
  for (int y = stripTop; y <= stripBottom; ++y)
    for (int x = stripLeft; x <= stripRight; ++x) {
      const int row = y - top, column = x - 5;
      const bool inHand = row >= 0 && row < 15 && column >= 0 && column < 14;
      const bool strayPixel = drawn && x == 19 && y == 41;
      const int expected = (inHand && hand[row][column] == '#') || strayPixel ? 1 : 0;
      if (frame[y * screenWidth + x] != expected) return false;
    }
  return true;
}

}  // namespace

MenuFolder::MenuFolder(const std::optional<std::string>& menuFile) {
  static int made = 0;
  // The process number keeps test processes running side by side apart, and the counter does so
  // for folders within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("quorix-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
  // An earlier process with the same number may have left a folder here, and its MENU.DAT would
  // spoil a run meant to have none.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  // Binary mode keeps the CR LF line ends as given. An empty string still makes an empty file;
  // only nullopt leaves the file out.
  if (menuFile) std::ofstream(path_ / "MENU.DAT", std::ios::binary) << *menuFile;
}

MenuFolder::~MenuFolder() {
  std::error_code ignored;
  // The overload with an error code does not throw on a failed removal, which would end the test
  // program from a destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> MenuRun::events(const std::string& event) const {
  std::vector<std::string> details;
  for (const LoggedEvent& e : platform->log())
    if (e.event == event) details.push_back(e.detail);
  return details;
}

std::vector<std::string> MenuRun::eventNames() const {
  std::vector<std::string> names;
  for (const LoggedEvent& e : platform->log()) names.push_back(e.event);
  return names;
}

std::string MenuRun::screenWords() const {
  std::string words;
  for (int row = 1; row <= textRows; ++row) {
    std::string line = rowText(frame(), row);
    // On a blank row the search finds nothing and returns npos, so this erases the whole line and
    // the row is skipped below.
    line.erase(0, line.find_first_not_of(' '));
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) continue;
    if (!words.empty()) words += ' ';
    words += line;
  }
  return words;
}

MenuRun runSuiteIn(const std::filesystem::path& folder, const std::string& keys) {
  const auto steps = parseKeyScript(keys);
  EXPECT_TRUE(steps) << steps.problem();
  HeadlessOptions options;
  options.directory = folder.string();
  // A script that does not parse has already failed the test above, but the run goes on with no
  // keys.
  options.keys = steps.valueOr({});
  MenuRun run;
  run.platform = std::make_unique<HeadlessPlatform>(options);
  run.outcome = runSuite(*run.platform, "quorix");
  return run;
}

MenuRun runMenu(const std::optional<std::string>& menuFile, const std::string& keys) {
  // The folder lives until the run is over and is gone when the caller gets the result, which
  // keeps its own platform to read from.
  const MenuFolder folder(menuFile);
  return runSuiteIn(folder.path(), keys);
}

std::string fourLessons() {
  return "Arithmetic Suite\r\n1.0\r\n4\r\nAddition Facts,pivolen\r\nSubtraction Facts,pivosta\r\n"
         "Long Addition,tambel\r\nLong Subtraction,tamsik\r\n";
}

std::string lessons(int count) {
  std::string file = "Suite\r\n1\r\n" + std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i) file += "Lesson " + std::to_string(i) + ",p" + std::to_string(i) + "\r\n";
  return file;
}

std::optional<int> handTop(const FrameBuffer& frame) {
  // Tries tops 26 to 141, the last at which all 15 rows fit. The hand as first drawn, with its
  // extra pixel, matches none of them.
  for (int top = stripTop; top + 14 <= stripBottom; ++top)
    if (handIsAt(frame, top)) return top;
  return std::nullopt;
}

}  // namespace suite::testing

namespace suite::testing {

bool drawnHandBesideLessonOne(const FrameBuffer& frame) { return handIsAt(frame, 34, true); }

}  // namespace suite::testing
