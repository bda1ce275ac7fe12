// SPDX-License-Identifier: GPL-3.0-or-later
// One of the suite's executables in a real window on a private X server,
// started from the shipped data folder as an adult would start it, typed at
// with xdotool and read back as the 320 x 200 screen.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/window_screen.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {

// Why the real window cannot be tested here, or empty when it can.
std::string missingWindowTools();

class SuiteWindow {
 public:
  // The program's window is on screen; nothing, with `why` set, otherwise.
  // Sound goes where SDL_AUDIODRIVER says (set before the call), or nowhere.
  // `environment` is set for the program, over the test's own folders.
  // `screen`: the X server's screen, width x height x depth.
  using Environment = std::vector<std::pair<std::string, std::string>>;
  static std::unique_ptr<SuiteWindow> open(const std::string& executable, std::string& why,
                                           const std::vector<std::string>& arguments = {},
                                           const Environment& environment = {},
                                           const std::string& screen = "1280x1024x24");
  ~SuiteWindow();

  // xdotool key names in turn, e.g. "Down Down Return".
  void press(const std::string& keys);
  // Characters as typed on the keyboard.
  void type(const std::string& text);

  // As a child would drag the window's corner.
  void resize(int width, int height);

  // Empty when the window cannot be read.
  ScreenRgb screen();
  // Reads the window again and again until `done` holds or `limit` passes;
  // the last screen read comes back either way.
  ScreenRgb waitFor(const std::function<bool(const ScreenRgb&)>& done, std::chrono::milliseconds limit);

  // The window's title and its size on the display, as a desktop sees them.
  std::string title();
  std::pair<int, int> size();

  void pressCloseButton();
  // Runs a desktop's tool on the window from outside, its id the last
  // argument: "xdotool windowclose" destroys it, "xkill -id" cuts the
  // program's connection to the X server.
  void fromOutside(const std::string& tool);
  // The X server stops under the program.
  void stopDisplay() { xvfb_.reset(); }
  std::optional<int> exitStatus(std::chrono::milliseconds limit) { return program_.waitFor(limit); }
  // `ask` asks the suite to end; how it did (child_process.h).
  Ending askToEnd(const std::function<void()>& ask) { return testing::askToEnd(program_, ask); }
  bool running() const { return program_.running(); }
  pid_t pid() const { return program_.pid(); }
  std::string errorsWritten() const;

 private:
  SuiteWindow() = default;
  static std::unique_ptr<SuiteWindow> tryOpen(const std::string& executable, const std::vector<std::string>& arguments,
                                              const Environment& environment, const std::string& screen,
                                              std::string& why, bool& noDisplay);
  bool findWindow();
  void xdotool(const std::string& arguments);

  std::unique_ptr<XvfbDisplay> xvfb_;
  Child program_;
  std::filesystem::path errors_;
  std::string window_;
};

}  // namespace suite::testing
