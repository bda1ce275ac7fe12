// SPDX-License-Identifier: GPL-3.0-or-later
// A measuring connection to an X display: finds a program's window, reads it
// back without starting a process each time, and presses keys through the
// XTEST extension as a keyboard would, so every press has its own moment.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "tests/support/window_screen.h"
#include "tests/support/x_window.h"

namespace suite::bench {

class XSession {
 public:
  // Nothing, with `why` set, without a display or without XTEST.
  static std::unique_ptr<XSession> open(const std::string& display, std::string& why);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // The mapped top-level window of the process, or 0 while it has none.
  unsigned long windowOf(pid_t pid);
  bool size(unsigned long window, int& width, int& height);
  // The whole window, or an area of it.
  bool read(unsigned long window, testing::WindowPixels& out);
  bool read(unsigned long window, int x, int y, int width, int height, testing::WindowPixels& out);
  // Screen rows first to last (of 0-199), 320 pixels each, straight from the
  // window's image and sampled as testing::screenFromWindow samples it; empty
  // when the window cannot be read. Fewer rows are read faster.
  testing::ScreenRgb readScreen(unsigned long window, int first = 0, int last = 199);
  void focus(unsigned long window);
  // Down and up; the key as X names it: "Down", "Return", "Escape", "n".
  bool tap(const std::string& key);

 private:
  XSession() = default;
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace suite::bench
