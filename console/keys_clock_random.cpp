// SPDX-License-Identifier: GPL-3.0-or-later
// Tunes, the key queue with its traps, the time of day and random numbers.
#include <cmath>
#include <string>

#include "console/console.h"
#include "console/tune.h"

namespace suite {

namespace {

int trapIndex(TrapKey key) { return key == TrapKey::up ? 0 : 1; }

}  // namespace

void Console::playTune(std::string_view tune) {
  platform_.trace(TraceEvent::tune, tune);
  // Every tune is queued and plays while the program goes on; none of the
  // programs plays one in the foreground.
  platform_.playTones(parseTune(tune).tones);
}

void Console::pumpInput() {
  for (InputEvent& event : platform_.takeEvents()) {
    if (event.kind == InputEvent::Kind::tap) {
      if (!tapHandler_) continue;
      platform_.trace(TraceEvent::tap, std::to_string(event.tapRow));
      // Turned into keys in its turn, after the arrows before it have moved
      // whatever the handler looks at.
      pendingTraps_.push_back([this, row = event.tapRow, column = event.tapColumn] {
        if (tapHandler_)
          for (const Key key : tapHandler_(row, column)) acceptKey(key);
      });
      continue;
    }
    if (event.key) acceptKey(event.key);
  }
}

void Console::acceptKey(Key key) {
  if (key == keys::up && trapHandlers_[0]) {
    platform_.trace(TraceEvent::key, keyName(key));
    pendingTraps_.push_back(trapHandlers_[0]);
  } else if (key == keys::down && trapHandlers_[1]) {
    platform_.trace(TraceEvent::key, keyName(key));
    pendingTraps_.push_back(trapHandlers_[1]);
  } else if (const int f = key.functionKeyNumber(); f && functionKeyAssigned_[f - 1]) {
    // A function key types its text; an unassigned one arrives as itself.
    for (const char c : functionKeyText_[f - 1]) keyQueue_.emplace_back(c);
  } else {
    keyQueue_.push_back(key);
  }
}

// Told once per change, so that a pad the child turned by hand stays turned
// while the program goes on reading the same kind of key.
void Console::expectInput(InputHint hint) {
  if (expected_ == hint) return;
  expected_ = hint;
  platform_.expectInput(hint);
}

Key Console::readKey() {
  pumpInput();
  // Trapped keys are handled here, between two steps of the waiting program.
  while (!pendingTraps_.empty()) {
    auto handler = pendingTraps_.front();
    pendingTraps_.erase(pendingTraps_.begin());
    handler();
  }
  if (keyQueue_.empty()) {
    // A program that reads no clock between its key reads waits for a key
    // alone: it sleeps until input comes, with no wake-up per tick.
    const bool watchingClock = clockReadSinceEmptyKeyRead_;
    clockReadSinceEmptyKeyRead_ = false;
    idle(WaitReason::key, watchingClock ? std::optional(secondsToNextTick(platform_.timeOfDay())) : std::nullopt);
    return {};
  }
  const Key key = keyQueue_.front();
  keyQueue_.erase(keyQueue_.begin());
  platform_.trace(TraceEvent::key, keyName(key));
  return key;
}

void Console::trapKey(TrapKey key, std::function<void()> handler) {
  trapHandlers_[trapIndex(key)] = std::move(handler);
}

void Console::untrapKey(TrapKey key) { trapHandlers_[trapIndex(key)] = nullptr; }

void Console::trapTap(TapHandler handler) { tapHandler_ = std::move(handler); }

void Console::untrapTap() { tapHandler_ = nullptr; }

void Console::idle(WaitReason reason, std::optional<double> seconds) {
  present();
  platform_.idleWait(reason, seconds);
}

// The clock moves in whole ticks. Noting the time is free, but a program
// that reads the same tick once more is polling it, and that read waits for
// the next tick, so a poll never spins and a wait of d seconds lasts the
// fewest whole ticks that make up d.
double Console::secondsSinceMidnight() {
  clockReadSinceEmptyKeyRead_ = true;
  auto tickNow = [this] {
    const double t = std::fmod(std::max(platform_.timeOfDay(), 0.0), secondsPerDay);
    return static_cast<long long>(std::floor(t * ticksPerSecond));
  };
  long long tick = tickNow();
  if (tick == lastTick_ && repeatedTick_) {
    idle(WaitReason::clock, secondsToNextTick(platform_.timeOfDay()));
    tick = tickNow();
  }
  repeatedTick_ = tick == lastTick_;
  lastTick_ = tick;
  return static_cast<double>(tick) / ticksPerSecond;
}

void Console::sleep(double seconds) {
  if (lastTick_ < 0) secondsSinceMidnight();
  const auto ticks = static_cast<long long>(std::ceil(seconds * ticksPerSecond - 1e-9));
  if (ticks <= 0) return;
  const double read = static_cast<double>(lastTick_) / ticksPerSecond;
  double now = std::fmod(std::max(platform_.timeOfDay(), 0.0), secondsPerDay);
  if (now < read - secondsPerDay / 2) now += secondsPerDay;  // past midnight since the reading
  const double left = static_cast<double>(lastTick_ + ticks) / ticksPerSecond - now;
  if (left > 0) idle(WaitReason::clock, left);
}

double secondsToNextTick(double timeOfDay) {
  return (std::floor(timeOfDay * ticksPerSecond) + 1) / ticksPerSecond - timeOfDay;
}

// splitmix64: small, fast and the same on every platform for the same seed.
void Console::seedRandom(double seed) {
  randomState_ = static_cast<std::uint64_t>(std::llround(std::fabs(seed) * 1000.0)) ^ 0x9E3779B97F4A7C15ULL;
}

double Console::randomFraction() {
  std::uint64_t z = (randomState_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1), never 1
}

}  // namespace suite
