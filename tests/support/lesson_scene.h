// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson on the headless platform just after its start-up, its pictures
// built, for the tests that call the shell's and the lessons' routines by
// hand. Keys are typed ahead; a routine that waits for one past the script
// ends with SuiteStop. Each screen shown is kept (RecordingPlatform).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "shell/lesson_profile.h"
#include "shell/shell.h"
#include "tests/support/key_steps.h"
#include "tests/support/recording_platform.h"

namespace suite::testing {

struct LessonScene {
  explicit LessonScene(const LessonProfile& profile, HeadlessOptions options = {})
      : platform(std::move(options)), console(platform), lesson{console, profile} {
    startUp(lesson);
    buildImages(lesson);
  }

  void type(std::string_view script) { platform.addKeys(keys(script)); }
  std::string row(int r) const { return rowText(console.frame(), r); }

  RecordingPlatform platform;
  Console console;
  Lesson lesson;
};

// Routines that work the problems of every option alike.
constexpr LessonRoutines everyOption(ProblemRoutine work, void (*problemSizeQuestions)(Lesson&) = nullptr) {
  return {problemSizeQuestions, {work, work, work, work}};
}

// A lesson's profile with routines of the test's choosing in place of its own.
inline LessonProfile withRoutines(LessonProfile profile, const LessonRoutines& routines) {
  profile.routines = routines;
  return profile;
}

}  // namespace suite::testing
