// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's record commands when they cannot do their work: a full output
// says why, and a results page that no browser could be given is said on
// standard error and in a box on the desktop (the desktop's "Results" action
// has no terminal), and is not left behind with the children's names in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
constexpr auto patience = 20s;

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of the test's own: an empty record's home and a temporary folder.
struct Folder {
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-record-command-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
    for (const char* sub : {"data", "tmp"}) std::filesystem::create_directories(path / sub);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::vector<std::string> leftInTmp() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path / "tmp")) names.push_back(entry.path().string());
    return names;
  }
  std::filesystem::path path;
};

struct Finished {
  int status = -1;
  std::string err;
};

Finished run(const Folder& folder, const std::string& command) {
  const std::filesystem::path errors = folder.path / "errors";
  std::string said;
  runCommand(
      "XDG_DATA_HOME='" + (folder.path / "data").string() + "' " + command + " 2>'" + errors.string() + "'; echo $?",
      &said);
  return {said.empty() ? -1 : std::stoi(said), fileText(errors)};
}

TEST(RecordCommandFailures, AFullOutputIsAFailureThatSaysWhy) {
  Folder folder;
  for (const char* action : {"--results", "--results=csv", "--forget-results", "--help"}) {
    SCOPED_TRACE(action);
    const Finished done = run(folder, std::string(QUORIX) + " " + action + " >/dev/full");
    EXPECT_EQ(done.status, 1);
    EXPECT_NE(done.err.find("quorix: cannot write to standard output: No space left on device"), std::string::npos)
        << done.err;
  }
}

// Without a display, standard error alone says it.
void expectSaidAndNoPageLeft(const std::string& environment, const std::string& said) {
  Folder folder;
  const std::string home = folder.path.string();
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR='" + home + "/tmp' HOME='" + home + "' " +
                              environment + " " + QUORIX + " --show-results";
  const Finished done = run(folder, command);
  EXPECT_EQ(done.status, 1);
  EXPECT_NE(done.err.find("quorix: the results page cannot be shown: "), std::string::npos) << done.err;
  EXPECT_NE(done.err.find(said), std::string::npos) << done.err;
  EXPECT_NE(done.err.find("\"quorix --results-page FILE\""), std::string::npos) << done.err;
  EXPECT_EQ(folder.leftInTmp(), std::vector<std::string>{}) << "a page with the children's names left behind";
}

TEST(ShowResultsFailures, NoXdgOpenIsSaidAndLeavesNoPage) {
  expectSaidAndNoPageLeft("PATH=/nonexistent", "xdg-open, which gives it to the browser, is not installed");
}

// The real xdg-open, with no browser it can find: none named, none chosen for
// HTML, none on a desktop.
TEST(ShowResultsFailures, NoBrowserIsSaidAndLeavesNoPage) {
  if (!onPath("xdg-open")) GTEST_SKIP() << "xdg-open is not installed (xdg-utils)";
  expectSaidAndNoPageLeft(
      "PATH=/usr/bin:/bin XDG_CONFIG_HOME=/nonexistent XDG_DATA_DIRS=/nonexistent "
      "BROWSER=no-such-browser MAILCAPS=/nonexistent",
      "xdg-open found no browser to show it (status 3)");
}

// The id of the top-level window of that name, 0 when there is none.
unsigned long windowNamed(const std::string& display, const std::string& name) {
  std::string tree;
  runCommand("xwininfo -display " + display + " -root -children 2>/dev/null", &tree);
  std::istringstream lines(tree);
  for (std::string line; std::getline(lines, line);)
    if (line.find("\"" + name + "\"") != std::string::npos) return std::stoul(line, nullptr, 16);
  return 0;
}

// On a desktop, the same failure stands in a box until the adult closes it.
TEST(ShowResultsFailures, StandInABoxOnTheDesktopUntilItIsClosed) {
  for (const char* tool : {"Xvfb", "xwininfo", "xlsfonts"})
    if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed, so no box can be looked for";
  std::string why;
  const auto xvfb = XvfbDisplay::start(why);
  ASSERT_TRUE(xvfb) << why;
  std::string fonts;
  runCommand("xlsfonts -display " + xvfb->name() + " -fn '-*-*-medium-r-normal--*-120-*' 2>/dev/null", &fonts);
  if (fonts.empty()) GTEST_SKIP() << "the X server has no font for SDL's box (Debian's xfonts-base)";

  Folder folder;
  Child quorix;
  quorix.setEnvironment("DISPLAY", xvfb->name());
  quorix.setEnvironment("TMPDIR", (folder.path / "tmp").string());
  quorix.setEnvironment("PATH", "/nonexistent");
  const std::filesystem::path errors = folder.path / "errors";
  ASSERT_TRUE(quorix.start({QUORIX, "--show-results"}, {}, errors.string()));
  unsigned long box = 0;
  for (const auto until = std::chrono::steady_clock::now() + patience;
       !box && std::chrono::steady_clock::now() < until && quorix.running() && !quorix.waitFor(0ms);)
    if (!(box = windowNamed(xvfb->name(), "Arithmetic Suite"))) std::this_thread::sleep_for(50ms);
  ASSERT_NE(box, 0u) << "no box came: " << fileText(errors);
  WindowPixels shown;
  EXPECT_TRUE(readWindow(xvfb->name(), box, shown) && shown.width > 300) << "a box wide enough for its lines";
  EXPECT_FALSE(quorix.waitFor(300ms)) << "the box stays until it is closed";
  EXPECT_EQ(folder.leftInTmp(), std::vector<std::string>{});

  ASSERT_TRUE(askWindowToClose(xvfb->name(), box));
  EXPECT_EQ(quorix.waitFor(patience), 1);
  EXPECT_NE(fileText(errors).find("quorix: the results page cannot be shown: xdg-open"), std::string::npos);
}

}  // namespace
}  // namespace suite::testing
