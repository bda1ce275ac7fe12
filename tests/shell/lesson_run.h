// SPDX-License-Identifier: GPL-3.0-or-later
// Running lessons, or single shell routines, on the headless platform from a
// key script, and reading back what a child would have seen and heard.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lessons/facts/facts_lessons.h"
#include "lessons/long/long_lessons.h"
#include "platform/headless/headless_platform.h"
#include "shell/shell.h"
#include "tests/support/lesson_scene.h"

namespace suite::testing {

// The row with its trailing blanks cut off.
std::string trimmed(const std::string& row);
// The text of a row up to the first cell that is not a glyph on black (a
// picture beside the text), trailing blanks cut off.
std::string textBeforePicture(const FrameBuffer& frame, int row);

// A whole suite run through the registry, from the named program on.
struct SuiteRun {
  explicit SuiteRun(const std::string& script, double clockSeconds = 43200);
  void run(const std::string& program);

  std::string row(int r) const;  // rowText of the last frame shown
  std::string text(int r) const { return textBeforePicture(platform.lastFrame(), r); }
  std::vector<double> keyTimes(const std::string& keyName) const;
  int count(const std::string& event, const std::string& detail) const;

  HeadlessPlatform platform;
};

// One lesson with routines of the test's choosing, run until the script is
// used up or the lesson hands over. `handedOverTo` is the program it started.
struct LessonRun {
  LessonRun(const LessonProfile& profile, const LessonRoutines& routines, const std::string& script);
  std::string row(int r) const;  // rowText of the last frame shown
  std::string text(int r) const { return textBeforePicture(platform.lastFrame(), r); }
  int count(const std::string& event, const std::string& detail) const;

  HeadlessPlatform platform;
  std::string handedOverTo;
};

// A console and a lesson for calling shell routines one by one; keys are
// typed ahead and a routine that waits past them ends with SuiteStop.
struct Bench : LessonScene {
  explicit Bench(const std::string& script = "", const LessonProfile& profile = pivolenProfile,
                 double clockSeconds = 43200);
};

}  // namespace suite::testing
