// SPDX-License-Identifier: GPL-3.0-or-later
// QUORIX in a real window on a virtual X display: xdotool types, the window is
// read back, and ENTER on the exit line must end the process, with status 0.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/menu/window_capture.h"
#include "tests/support/child_process.h"

namespace suite::testing {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool onPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string output(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// Xvfb picks a free display itself and writes its number to the pipe.
std::optional<std::string> startDisplay(Child& xvfb) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const bool started =
      xvfb.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, "",
                 "", fds[1]);
  ::close(fds[1]);
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  const auto until = Clock::now() + 20s;
  while (started && Clock::now() < until && ::poll(&ready, 1, 100) >= 0) {
    if (!(ready.revents & (POLLIN | POLLHUP))) continue;
    char c;
    if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  ::close(fds[0]);
  if (number.empty()) return std::nullopt;
  return ":" + number;
}

struct PictureArea {
  int left, top;
  double scaleX, scaleY;
};

// The picture is scaled and letter-boxed as the window likes; the frame band
// reaches x 0 and 319 and row 0, and the text of row 25 reaches row 199. The
// key pad a click brings up stands to its right, across a dark gap.
std::optional<PictureArea> findPicture(const WindowPicture& p) {
  int left = p.width, right = -1, top = p.height, bottom = -1;
  for (int x = 0; x < p.width; ++x) {
    bool lit = false;
    for (int y = 0; y < p.height; ++y) {
      const Rgb& c = p.at(x, y);
      if (std::max({c.r, c.g, c.b}) < 100) continue;
      lit = true;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (!lit && right >= 0) break;
  }
  if (right - left < 160 || bottom - top < 100) return std::nullopt;
  return PictureArea{left, top, (right - left + 1) / 320.0, (bottom - top + 1) / 200.0};
}

// The selection the hand stands beside (1-7 or 8 for the exit line), read from
// the cyan in the hand's strip, or nothing when no hand is seen.
std::optional<int> handSelection(const WindowPicture& p) {
  const std::optional<PictureArea> area = findPicture(p);
  if (!area) return std::nullopt;
  int highest = p.height, lowest = -1;
  for (int y = area->top + static_cast<int>(26 * area->scaleY); y < area->top + 156 * area->scaleY; ++y)
    for (int x = area->left + static_cast<int>(4 * area->scaleX); x < area->left + 22 * area->scaleX; ++x) {
      const Rgb& c = p.at(x, y);
      if (c.r < 140 && c.g > 170 && c.b > 170) highest = std::min(highest, y), lowest = std::max(lowest, y);
    }
  if (lowest < 0) return std::nullopt;
  const double handTop = ((highest + lowest) / 2.0 - area->top) / area->scaleY - 7;
  for (int selection : {1, 2, 3, 4, 5, 6, 7, 8}) {
    const int expected = selection == 8 ? 138 : 16 * selection + 18;
    if (std::abs(handTop - expected) < 5) return selection;
  }
  return std::nullopt;
}

class MenuWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed: the real-window test cannot run";
    if (captureTool().empty()) GTEST_SKIP() << "neither xwd nor import is installed to read the window back";
    const std::optional<std::string> display = startDisplay(xvfb_);
    ASSERT_TRUE(display) << "Xvfb did not start";
    ::setenv("DISPLAY", display->c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    errors_ = (std::filesystem::temp_directory_path() / ("quorix-window-" + std::to_string(::getpid()) + ".err"));
  }

  void TearDown() override {
    quorix_.stop();
    xvfb_.stop();
    std::error_code ignored;
    if (!errors_.empty()) std::filesystem::remove(errors_, ignored);
  }

  std::string errorsWritten() const {
    std::ifstream in(errors_);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  void press(const std::string& key) { output("xdotool windowfocus " + window_ + " key --delay 50 " + key + " 2>&1"); }

  // Polls the window until the hand is beside `selection`, for a generous while at most.
  std::optional<int> handAfterKeys(int selection) {
    std::optional<int> seen;
    const auto until = Clock::now() + 20s;
    while (Clock::now() < until) {
      std::string error;
      if (const auto picture = captureWindow(window_, error)) seen = handSelection(*picture);
      if (seen == selection) break;
      std::this_thread::sleep_for(50ms);
    }
    return seen;
  }

  // Starts QUORIX and waits for its window; skips where the window is not built.
  void startQuorix() {
    ASSERT_TRUE(quorix_.start({QUORIX_EXE}, SHIPPED_DATA_DIR, errors_.string()));

    const auto until = Clock::now() + 20s;
    while (window_.empty() && Clock::now() < until) {
      if (const std::optional<int> status = quorix_.waitFor(0ms)) {
        const std::string said = errorsWritten();
        if (said.find("not built yet") != std::string::npos)
          GTEST_SKIP() << "the real window is not built yet: " << said;
        FAIL() << "quorix ended with status " << *status << " before showing a window: " << said;
      }
      std::string ids = output("xdotool search --onlyvisible --pid " + std::to_string(quorix_.pid()) + " 2>/dev/null");
      if (ids.empty()) ids = output("xdotool search --onlyvisible --name '.' 2>/dev/null");
      if (!ids.empty())
        window_ = ids.substr(0, ids.find('\n'));
      else
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window_.empty()) << "no window appeared: " << errorsWritten();
  }

  // A click on text row `row` of the picture, a third of the way across.
  void clickRow(int row) {
    std::string error;
    const auto picture = captureWindow(window_, error);
    ASSERT_TRUE(picture) << error;
    const std::optional<PictureArea> area = findPicture(*picture);
    ASSERT_TRUE(area) << "no picture in the window";
    const int x = area->left + static_cast<int>(100 * area->scaleX);
    const int y = area->top + static_cast<int>((row - 0.5) * 8 * area->scaleY);
    output("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y) +
           " click 1 2>&1");
  }

  Child xvfb_, quorix_;
  std::filesystem::path errors_;
  std::string window_;
};

TEST_F(MenuWindow, ArrowsMoveTheHandAndEnterOnTheExitLineEnds) {
  startQuorix();
  if (IsSkipped() || HasFatalFailure()) return;
  output("xdotool mousemove --window " + window_ + " 20 20 2>&1");

  ASSERT_EQ(handAfterKeys(1), 1) << "the hand beside the first lesson";
  press("Down Down");
  ASSERT_EQ(handAfterKeys(3), 3);
  press("Up");
  ASSERT_EQ(handAfterKeys(2), 2);
  press("Down Down Down");
  ASSERT_EQ(handAfterKeys(8), 8) << "the hand at the exit line";

  const Ending ending = askToEnd(quorix_, [&] { press("Return"); });
  EXPECT_EQ(ending.fault(), "") << "ENTER on the exit line: " << errorsWritten();
}

// A click (or a touch, which SDL gives as a click) on a line works as the web page's tap.
TEST_F(MenuWindow, AClickOnALineMovesTheHandAndASecondOnTheExitLineEnds) {
  startQuorix();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_EQ(handAfterKeys(1), 1);
  clickRow(9);
  ASSERT_EQ(handAfterKeys(3), 3) << "the hand beside the third lesson";
  clickRow(18);
  ASSERT_EQ(handAfterKeys(8), 8) << "the hand at the exit line";
  const Ending ending = askToEnd(quorix_, [&] { clickRow(18); });
  EXPECT_EQ(ending.fault(), "") << "the second click on the exit line: " << errorsWritten();
}

}  // namespace
}  // namespace suite::testing
