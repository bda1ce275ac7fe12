// SPDX-License-Identifier: GPL-3.0-or-later
// The suite in a bare kiosk session (an X server and no window manager, as a
// school's xinit starts it) and as the adult left it: every way out ends it
// with status 0, so a loop that restarts a failed suite never brings it back
// after a child closed it; full screen and silence are there at the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/child_process.h"
#include "tests/support/file_text.h"
#include "tests/support/x_window.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string quorix() { return std::string(SUITE_PROGRAM_DIR) + "/quorix"; }

// The suite's window once it is on the display, or 0.
unsigned long windowOf(const Child& program, const std::string& display) {
  for (const auto until = Clock::now() + 30s; Clock::now() < until && program.running();) {
    std::string ids;
    runCommand(
        "DISPLAY=" + display + " xdotool search --onlyvisible --pid " + std::to_string(program.pid()) + " 2>/dev/null",
        &ids);
    std::istringstream list(ids);
    WindowPixels pixels;
    for (std::string id; list >> id;)
      if (readWindow(display, std::stoul(id), pixels) && pixels.width > 0) return std::stoul(id);
    std::this_thread::sleep_for(20ms);
  }
  return 0;
}

TEST(Kiosk, EveryCloseAndCtrlQEndsWithStatusZero) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  std::string why;
  const auto xvfb = XvfbDisplay::start(why);
  ASSERT_TRUE(xvfb) << why;
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() / ("suite-kiosk-" + std::to_string(::getpid()) + ".err");
  for (int run = 1; run <= 150; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Child program;
    ASSERT_TRUE(program.start({quorix()}, SUITE_DATA_DIR, errors.string()));
    const unsigned long window = windowOf(program, xvfb->name());
    ASSERT_NE(window, 0u) << fileText(errors);
    const std::string id = std::to_string(window);
    // Now and then full screen first, made by the suite itself here.
    if (run % 3 == 0) runCommand("timeout 20 xdotool windowfocus --sync " + id + " key F11 >/dev/null 2>&1");
    if (run % 2 == 0)
      runCommand("timeout 20 xdotool windowfocus --sync " + id + " key ctrl+q >/dev/null 2>&1");
    else
      ASSERT_TRUE(askWindowToClose(xvfb->name(), window));
    const std::optional<int> status = program.waitFor(20s);
    ASSERT_TRUE(status) << (run % 2 == 0 ? "Ctrl+Q" : "the close button") << " did not end the suite";
    const std::string said = fileText(errors);
    EXPECT_EQ(*status, 0) << said;
    EXPECT_EQ(said.find("X Error"), std::string::npos) << said;
  }
  std::error_code ignored;
  std::filesystem::remove(errors, ignored);
}

// Processes that carry the mark in their environment, other than this test's
// own children (its X server): what the suite started, since it passes its
// environment on.
std::vector<pid_t> processesMarked(const std::string& mark) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == ::getpid()) continue;
    // The parent is the fourth field of stat, after the command in brackets.
    const std::string stat = fileText(entry.path() / "stat");
    const std::size_t bracket = stat.rfind(')');
    if (bracket != std::string::npos && std::atoi(stat.c_str() + bracket + 4) == ::getpid()) continue;
    if (fileText(entry.path() / "environ").find(mark) != std::string::npos) found.push_back(std::stoi(name));
  }
  return found;
}

// With no session bus, asking for one starts a bus daemon that outlives the
// suite (and ignores SIGTERM): nothing the suite starts may stay behind.
TEST(Kiosk, NothingOutlivesAStartWithNoSessionBus) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  const std::string mark = "SUITE_KIOSK_MARK=" + std::to_string(::getpid());
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("suite-kiosk-runtime-" + std::to_string(::getpid()));
  std::filesystem::create_directories(runtime);
  ::putenv(const_cast<char*>(mark.c_str()));
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // holds no user bus either
  std::string why;
  const auto window = SuiteWindow::open(quorix(), why);
  ASSERT_TRUE(window) << why;
  auto showsMenu = [](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); };
  ASSERT_TRUE(showsMenu(window->waitFor(showsMenu, 20s)));
  ASSERT_EQ(window->askToEnd([&] { window->pressCloseButton(); }).fault(), "") << window->errorsWritten();
  // The display stays, as a kiosk's does: a bus daemon started for it would stay with it.
  std::vector<pid_t> left = processesMarked(mark);
  for (const auto until = Clock::now() + 5s; !left.empty() && Clock::now() < until; left = processesMarked(mark))
    std::this_thread::sleep_for(50ms);
  std::string named;
  for (const pid_t pid : left) {
    std::string command = fileText("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : command) c = c ? c : ' ';
    named += std::to_string(pid) + " " + command + "; ";
    ::kill(pid, SIGKILL);  // started by this test: not left for the machine
  }
  EXPECT_TRUE(left.empty()) << "still running after the suite ended: " << named;
  std::filesystem::remove_all(runtime);
}

// Another client holds the whole display while the suite starts (a screen
// locker, a menu being dragged): the suite waits its turn and comes up.
TEST(Kiosk, StartsOnceAGrabOfTheDisplayEnds) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  std::string why;
  const auto xvfb = XvfbDisplay::start(why);
  ASSERT_TRUE(xvfb) << why;
  ::setenv("DISPLAY", xvfb->name().c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path errors =
      std::filesystem::temp_directory_path() / ("suite-grab-" + std::to_string(::getpid()) + ".err");
  ASSERT_TRUE(grabServerFor(xvfb->name(), 2.0));
  Child program;
  ASSERT_TRUE(program.start({quorix()}, SUITE_DATA_DIR, errors.string()));
  const unsigned long window = windowOf(program, xvfb->name());
  ASSERT_NE(window, 0u) << "no window after the grab: " << fileText(errors);
  ASSERT_TRUE(askWindowToClose(xvfb->name(), window));
  EXPECT_EQ(program.waitFor(20s), 0) << fileText(errors);
  std::error_code ignored;
  std::filesystem::remove(errors, ignored);
}

// Ctrl+M shows in the title at once, F11 fills the display, and both hold at
// the next start, read back from the user's own settings.
TEST(Kiosk, TheTitleShowsTheSoundOffAndTheChoicesHoldAtTheNextStart) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  auto showsMenu = [](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); };
  auto titleBecomes = [](SuiteWindow& window, const std::string& title) {
    std::string seen;
    for (const auto until = Clock::now() + 20s; Clock::now() < until; std::this_thread::sleep_for(30ms))
      if ((seen = window.title()) == title) break;
    return seen;
  };
  std::pair<int, int> display;
  {
    std::string why;
    const auto window = SuiteWindow::open(quorix(), why);
    ASSERT_TRUE(window) << why;
    ASSERT_TRUE(showsMenu(window->waitFor(showsMenu, 20s)));
    EXPECT_EQ(window->title(), "QUORIX");
    const std::pair<int, int> windowed = window->size();
    window->press("ctrl+m");
    EXPECT_EQ(titleBecomes(*window, "QUORIX (sound off)"), "QUORIX (sound off)");
    window->press("F11");
    for (const auto until = Clock::now() + 20s; window->size() == windowed && Clock::now() < until;)
      std::this_thread::sleep_for(30ms);
    display = window->size();
    EXPECT_GT(display.first, windowed.first) << "full screen made no difference";
    ASSERT_EQ(window->askToEnd([&] { window->pressCloseButton(); }).fault(), "") << window->errorsWritten();
  }
  std::string why;
  const auto again = SuiteWindow::open(quorix(), why);
  ASSERT_TRUE(again) << why;
  ASSERT_TRUE(showsMenu(again->waitFor(showsMenu, 20s)));
  EXPECT_EQ(again->title(), "QUORIX (sound off)");
  EXPECT_EQ(again->size(), display);
  // The command line still says what one start is, and writes nothing down.
  ASSERT_EQ(again->askToEnd([&] { again->pressCloseButton(); }).fault(), "");
  const auto windowed = SuiteWindow::open(quorix(), why, {"--window"});
  ASSERT_TRUE(windowed) << why;
  ASSERT_TRUE(showsMenu(windowed->waitFor(showsMenu, 20s)));
  EXPECT_LT(windowed->size().first, display.first);
  EXPECT_EQ(windowed->title(), "QUORIX (sound off)");
}

// An adult locks a kiosk's choices by making the settings file read-only: a
// change in the window holds for this run, the file stays as it was, and one
// line says so.
TEST(Kiosk, AReadOnlySettingsFileStaysAsItIs) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  namespace fs = std::filesystem;
  const fs::path settings = fs::path(testUserFolder()) / "config" / "arithmetic-suite" / "settings";
  fs::create_directories(settings.parent_path());
  const std::string locked = "mute=no\n";
  std::ofstream(settings) << locked;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(settings, readOnly);
  std::string why;
  const auto window = SuiteWindow::open(quorix(), why);
  ASSERT_TRUE(window) << why;
  auto showsMenu = [](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); };
  ASSERT_TRUE(showsMenu(window->waitFor(showsMenu, 20s)));
  for (const char* title : {"QUORIX (sound off)", "QUORIX", "QUORIX (sound off)"}) {
    window->press("ctrl+m");
    std::string seen;
    for (const auto until = Clock::now() + 20s; Clock::now() < until && (seen = window->title()) != title;)
      std::this_thread::sleep_for(30ms);
    EXPECT_EQ(seen, title) << "the choice still holds for this run";
  }
  ASSERT_EQ(window->askToEnd([&] { window->pressCloseButton(); }).fault(), "") << window->errorsWritten();
  EXPECT_EQ(fileText(settings.string()), locked);
  EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all, readOnly);
  EXPECT_EQ(window->errorsWritten(), "quorix: the window and sound are not kept for the next start: " +
                                         settings.string() + " is read-only, and is kept as it is\n");
}

}  // namespace
}  // namespace suite::testing
