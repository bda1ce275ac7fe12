// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/catalogue.h"
#include "platform/text_file_search.h"
#include "record/record_file.h"

namespace suite {

namespace {

constexpr long long ticksPerDay = static_cast<long long>(secondsPerDay * ticksPerSecond);

// The events suite-sim's log is made of; the other notes in the record (a
// clamped cursor, a scroll, a report's counts) are for the tests only.
bool printedInLog(std::string_view event) {
  for (const std::string_view shown : {"start", "key", "tap", "tune", "beep", "run", "end"})
    if (event == shown) return true;
  return false;
}

std::time_t todayAtMidnight() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(std::move(options)),
      startTicks_(static_cast<long long>(
          std::floor(std::fmod(std::max(options_.clockSeconds, 0.0), secondsPerDay) * ticksPerSecond))),
      startDay_(todayAtMidnight()) {
  // As the window's keeper does at its start; here the clock is virtual, so waiting costs the run nothing.
  if (!options_.recordFile.empty()) takeInKeptAside(options_.recordFile);
}

void HeadlessPlatform::showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) {
  frame_ = frame;
  mode_ = mode;
  cursor_ = cursor;
}

// One key a call, in script order: the program reads each before the next is
// typed, which is what typing ahead gives it too. A wait holds the keys after
// it back until its time has passed.
std::vector<InputEvent> HeadlessPlatform::takeEvents() {
  if (waiting_) {
    if (ticks_ < releaseTick_) return {};
    waiting_ = false;
  }
  while (next_ < options_.keys.size() && options_.keys[next_].isWait()) {
    // Whole ticks, rounded up, so that at least the time asked for passes.
    releaseTick_ = ticks_ + static_cast<long long>(std::ceil(options_.keys[next_].waitSeconds * ticksPerSecond - 1e-9));
    ++next_;
    if (ticks_ < releaseTick_) {
      waiting_ = true;
      return {};
    }
  }
  if (next_ >= options_.keys.size()) return {};
  const ScriptStep& step = options_.keys[next_++];
  if (step.tapRow) return {{InputEvent::Kind::tap, {}, step.tapRow, step.tapColumn}};
  return {{InputEvent::Kind::key, step.key}};
}

void HeadlessPlatform::playTones(const std::vector<Tone>& tones) {
  const double now = elapsedSeconds();
  for (const Tone& tone : tones) {
    const std::optional<double> start = waitingNotes_.add(now, tone.soundSeconds + tone.silentSeconds);
    if (!start) break;
    tones_.push_back({*start, tone});
  }
}

// Half a tick in, so the console's cut to whole ticks lands on this one.
double HeadlessPlatform::timeOfDay() {
  return static_cast<double>((startTicks_ + ticks_) % ticksPerDay) / ticksPerSecond + 0.5 / ticksPerSecond;
}

// Virtual time has no sleep: whatever the wait, one tick passes.
void HeadlessPlatform::idleWait(WaitReason reason, std::optional<double>) {
  if (reason == WaitReason::key && scriptUsedUp()) throw SuiteStop{"the key script is used up"};
  if (elapsedSeconds() >= options_.maxSeconds) throw SuiteStop{"the time limit was reached"};
  ++ticks_;
}

// Only the one folder: a headless run must not depend on what is installed.
FoundTextFile HeadlessPlatform::readTextFile(const std::string& name) {
  return findTextFile(TextFileSearch{{options_.directory}, {}, {}, languageFoldersOf(runningLanguage())}, name);
}

void HeadlessPlatform::keepResult(const GameResult& result) {
  if (options_.recordFile.empty()) return;
  const auto now = startDay_ + static_cast<std::time_t>(static_cast<double>(startTicks_ + ticks_) / ticksPerSecond);
  keepInRecordOrSay(options_.recordFile, result, now);
}

void HeadlessPlatform::programStarted(std::string_view name) {
  log_.push_back({elapsedSeconds(), "start", std::string(name)});
}

void HeadlessPlatform::trace(TraceEvent event, std::string_view detail) {
  log_.push_back({elapsedSeconds(), std::string(traceEventName(event)), std::string(detail)});
}

void HeadlessPlatform::addKeys(const std::vector<ScriptStep>& steps) {
  options_.keys.insert(options_.keys.end(), steps.begin(), steps.end());
}

double HeadlessPlatform::elapsedSeconds() const { return static_cast<double>(ticks_) / ticksPerSecond; }

void HeadlessPlatform::advanceSeconds(double seconds) {
  ticks_ += static_cast<long long>(std::llround(seconds * ticksPerSecond));
}

std::string HeadlessPlatform::logText() const {
  std::string text;
  char stamp[32];
  for (const LoggedEvent& e : log_) {
    if (!printedInLog(e.event)) continue;
    std::snprintf(stamp, sizeof stamp, "%.2f ", e.seconds);
    text += stamp + e.event + (e.detail.empty() ? "" : " " + e.detail) + "\n";
  }
  return text;
}

}  // namespace suite
