// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/suite_window.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "tests/support/x_window.h"

namespace suite::testing {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A loaded machine may take its time to bring up a server and a window;
// only one that never comes fails.
constexpr auto windowPatience = 30s;

}  // namespace

std::string missingWindowTools() {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!onPath(tool)) return std::string(tool) + " is not installed, so the real window cannot be tested";
  return {};
}

// A private server very rarely fails its first client when servers of other
// tests start and stop beside it on a busy machine: the program then says it
// has no display. Such a start is tried again on a fresh server; any other
// failure, or the same one three times, is the test's.
std::unique_ptr<SuiteWindow> SuiteWindow::open(const std::string& executable, std::string& why,
                                               const std::vector<std::string>& arguments,
                                               const Environment& environment, const std::string& screen) {
  std::string reasons;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    bool noDisplay = false;
    if (auto window = tryOpen(executable, arguments, environment, screen, why, noDisplay)) return window;
    reasons += (reasons.empty() ? "" : "; then ") + why;
    if (!noDisplay) break;
  }
  why = reasons;
  return nullptr;
}

std::unique_ptr<SuiteWindow> SuiteWindow::tryOpen(const std::string& executable,
                                                  const std::vector<std::string>& arguments,
                                                  const Environment& environment, const std::string& screen,
                                                  std::string& why, bool& noDisplay) {
  std::unique_ptr<SuiteWindow> window(new SuiteWindow);
  window->xvfb_ = XvfbDisplay::start(why, screen);
  if (!window->xvfb_) return nullptr;
  const std::string& display = window->xvfb_->name();
  if (!acceptsClients(display)) {
    why = "Xvfb on " + display + " accepts no clients";
    noDisplay = true;
    return nullptr;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
  if (!std::getenv("SDL_AUDIODRIVER")) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  static int opened = 0;
  window->errors_ = std::filesystem::temp_directory_path() /
                    ("suite-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++opened) + ".err");
  std::vector<std::string> command{executable};
  command.insert(command.end(), arguments.begin(), arguments.end());
  for (const auto& [name, value] : environment) window->program_.setEnvironment(name, value);
  if (!window->program_.start(command, SUITE_DATA_DIR, window->errors_.string())) {
    why = "cannot start " + executable;
    return nullptr;
  }
  for (const auto until = Clock::now() + windowPatience; !window->findWindow();) {
    if (const auto status = window->program_.waitFor(0ms)) {
      const std::string said = window->errorsWritten();
      why = executable + " ended with status " + std::to_string(*status) + " before it showed a window on " + display +
            ": " + said;
      noDisplay = said.find("cannot open a window") != std::string::npos;
      return nullptr;
    }
    if (Clock::now() > until) {
      why = "no window of " + executable + " appeared: " + window->errorsWritten();
      return nullptr;
    }
    std::this_thread::sleep_for(20ms);
  }
  // With no window manager the keyboard goes where the focus is put.
  window->xdotool("windowfocus --sync " + window->window_);
  return window;
}

// SDL may show a short-lived window of its own while it starts; the one that
// stays and can be read is the suite's.
bool SuiteWindow::findWindow() {
  std::string ids;
  runCommand("xdotool search --onlyvisible --pid " + std::to_string(program_.pid()) + " 2>/dev/null", &ids);
  std::istringstream list(ids);
  WindowPixels pixels;
  for (std::string id; list >> id;)
    if (readWindow(xvfb_->name(), std::stoul(id), pixels) && pixels.width > 0) {
      window_ = id;
      return true;
    }
  return false;
}

SuiteWindow::~SuiteWindow() {
  program_.stop();
  xvfb_.reset();
  std::error_code ignored;
  if (!errors_.empty()) std::filesystem::remove(errors_, ignored);
}

void SuiteWindow::xdotool(const std::string& arguments) {
  runCommand("timeout 20 xdotool " + arguments + " >/dev/null 2>&1");
}

void SuiteWindow::press(const std::string& keys) { xdotool("key --delay 40 " + keys); }

void SuiteWindow::type(const std::string& text) { xdotool("type --delay 40 '" + text + "'"); }

void SuiteWindow::resize(int width, int height) {
  // The X server reads back only what lies on its screen.
  xdotool("windowmove " + window_ + " 0 0 windowsize " + window_ + " " + std::to_string(width) + " " +
          std::to_string(height));
}

ScreenRgb SuiteWindow::screen() {
  WindowPixels pixels;
  if (window_.empty() || !readWindow(xvfb_->name(), std::stoul(window_), pixels)) {
    if (!findWindow() || !readWindow(xvfb_->name(), std::stoul(window_), pixels)) return {};
    xdotool("windowfocus --sync " + window_);
  }
  return screenFromWindow(pixels);
}

ScreenRgb SuiteWindow::waitFor(const std::function<bool(const ScreenRgb&)>& done, std::chrono::milliseconds limit) {
  ScreenRgb seen;
  for (const auto until = Clock::now() + limit;;) {
    seen = screen();
    if ((!seen.empty() && done(seen)) || Clock::now() > until) return seen;
    std::this_thread::sleep_for(30ms);
  }
}

std::string SuiteWindow::title() {
  std::string said;
  runCommand("timeout 20 xdotool getwindowname " + window_ + " 2>/dev/null", &said);
  while (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

std::pair<int, int> SuiteWindow::size() {
  std::string said;
  runCommand("timeout 20 xdotool getwindowgeometry --shell " + window_ + " 2>/dev/null", &said);
  int width = 0, height = 0;
  for (std::istringstream lines(said); std::getline(lines, said);) {
    if (said.rfind("WIDTH=", 0) == 0) width = std::stoi(said.substr(6));
    if (said.rfind("HEIGHT=", 0) == 0) height = std::stoi(said.substr(7));
  }
  return {width, height};
}

void SuiteWindow::pressCloseButton() { askWindowToClose(xvfb_->name(), std::stoul(window_)); }

void SuiteWindow::fromOutside(const std::string& tool) {
  runCommand("timeout 20 " + tool + " " + window_ + " >/dev/null 2>&1");
}

std::string SuiteWindow::errorsWritten() const {
  std::ifstream in(errors_);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace suite::testing
