// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the suite from QUORIX on the headless platform, with a
// MENU.DAT of the test's own in a fresh folder.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "programs/suite.h"

namespace suite::testing {

// A folder that holds the given MENU.DAT, or none at all; removed afterwards.
class MenuFolder {
 public:
  explicit MenuFolder(const std::optional<std::string>& menuFile);
  ~MenuFolder();
  MenuFolder(const MenuFolder&) = delete;
  MenuFolder& operator=(const MenuFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct MenuRun {
  std::unique_ptr<HeadlessPlatform> platform;
  RunOutcome outcome = RunOutcome::ended;

  const FrameBuffer& frame() const { return platform->lastFrame(); }
  int pixel(int x, int y) const { return frame()[y * screenWidth + x]; }
  // The details of every logged event of this kind, in order.
  std::vector<std::string> events(const std::string& event) const;
  std::vector<std::string> eventNames() const;
  // The text screen read back, rows trimmed and joined by single blanks.
  std::string screenWords() const;
};

MenuRun runSuiteIn(const std::filesystem::path& folder, const std::string& keys);
// A menu file of its own for the run.
MenuRun runMenu(const std::optional<std::string>& menuFile, const std::string& keys);

// Four lessons, CR LF line ends, as a parent would write it.
std::string fourLessons();
// A menu of `count` lessons titled "Lesson 1" ... with programs "p1" ...
std::string lessons(int count);

// The top row of the one hand in the strip beside the list, or nothing when
// the strip holds anything but exactly one whole hand, as the arrow keys put it.
std::optional<int> handTop(const FrameBuffer& frame);
// The hand as its draw strings leave it beside lesson 1 before any arrow key:
// one pixel more, at (19,41), which the captured hand does not hold.
bool drawnHandBesideLessonOne(const FrameBuffer& frame);

}  // namespace suite::testing
