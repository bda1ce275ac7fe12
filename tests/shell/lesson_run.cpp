// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shell/lesson_run.h"

#include <stdexcept>

#include "platform/screen_text.h"
#include "programs/suite.h"

namespace suite::testing {

// Runs programs, lessons or single routines from a key script on a headless platform and reads the
// results from its last frame and event log. SuiteRun starts nothing until run is called,
// LessonRun plays the whole lesson in its constructor, and Bench just sets up a scene for direct
// calls. Rows are read as text with trailing blanks cut; for an all-blank row the search gives
// npos, and npos + 1 wraps to 0, so the result is empty.
std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

std::string textBeforePicture(const FrameBuffer& frame, int row) {
  std::string text;
  for (int column = 1; column <= 40; ++column) {
    const int c = characterInCell(frame, row, column);
    // A negative value means that the cell holds no readable character, so the text ends where a
    // picture begins.
    if (c < 0) break;
    text += static_cast<char>(c);
  }
  return trimmed(text);
}

namespace {

HeadlessOptions options(const std::string& script, double clockSeconds) {
  HeadlessOptions o;
  o.keys = keys(script);
  o.clockSeconds = clockSeconds;
  return o;
}

int countIn(const std::vector<LoggedEvent>& log, const std::string& event, const std::string& detail) {
  int n = 0;
  for (const LoggedEvent& e : log)
    if (e.event == event && e.detail == detail) ++n;
  return n;
}

}  // namespace

SuiteRun::SuiteRun(const std::string& script, double clockSeconds) : platform(options(script, clockSeconds)) {}

void SuiteRun::run(const std::string& program) { runSuite(platform, program); }

std::string SuiteRun::row(int r) const { return rowText(platform.lastFrame(), r); }

std::vector<double> SuiteRun::keyTimes(const std::string& keyName) const {
  std::vector<double> times;
  for (const LoggedEvent& e : platform.log())
    if (e.event == "key" && e.detail == keyName) times.push_back(e.seconds);
  return times;
}

int SuiteRun::count(const std::string& event, const std::string& detail) const {
  return countIn(platform.log(), event, detail);
}

LessonRun::LessonRun(const LessonProfile& profile, const LessonRoutines& routines, const std::string& script)
    : platform(options(script, 43200)) {
  Console console(platform);
  try {
    runLesson(console, withRoutines(profile, routines));
  } catch (const ProgramEnd& end) {
    // A lesson that ends by handing over leaves the next program's name here; running out of keys
    // is a normal end too and leaves it untouched.
    handedOverTo = end.nextProgram;
  } catch (const SuiteStop&) {
  }
  // Either exception may come after drawing that has not been presented, and row reads the last
  // frame, so this has to follow the catches.
  console.present();
}

std::string LessonRun::row(int r) const { return rowText(platform.lastFrame(), r); }

int LessonRun::count(const std::string& event, const std::string& detail) const {
  return countIn(platform.log(), event, detail);
}

Bench::Bench(const std::string& script, const LessonProfile& profile, double clockSeconds)
    : LessonScene(profile, options(script, clockSeconds)) {}

}  // namespace suite::testing
