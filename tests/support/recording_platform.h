// SPDX-License-Identifier: GPL-3.0-or-later
// A headless platform for tests that look at what was on the screen along
// the way, not only at its end.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"

namespace suite::testing {

struct TimedRow {
  double seconds;
  std::string text;
};

// Keeps the text of every frame that differs from the one before, so a test
// can see messages that a later step takes away again; and calls back at
// every logged event, while the screen is as it was then.
class RecordingPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;

  void trace(TraceEvent event, std::string_view detail = {}) override {
    HeadlessPlatform::trace(event, detail);
    if (onEvent) onEvent(traceEventName(event), detail);
  }
  std::function<void(std::string_view, std::string_view)> onEvent;

  // Keys are typed ahead, so the console may read one without showing a
  // frame first; watching it, the platform also keeps the screen as it is
  // when each key is taken, which is what a child sees when pressing it.
  void watch(const Console& console) { watched_ = &console; }

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override {
    HeadlessPlatform::showFrame(frame, mode, cursor);
    keep(frame);
  }
  std::vector<InputEvent> takeEvents() override {
    if (watched_) keep(watched_->frame());
    return HeadlessPlatform::takeEvents();
  }

  // Row r (1-25) of every kept screen, leaving out repeats in a row.
  std::vector<std::string> rowHistory(int row) const {
    std::vector<std::string> seen;
    for (const auto& screen : screens_)
      if (seen.empty() || seen.back() != screen.rows[row - 1]) seen.push_back(screen.rows[row - 1]);
    return seen;
  }

  // The same, with the virtual time at which each text first stood there.
  std::vector<TimedRow> rowTimeline(int row) const {
    std::vector<TimedRow> seen;
    for (const auto& screen : screens_)
      if (seen.empty() || seen.back().text != screen.rows[row - 1])
        seen.push_back({screen.seconds, screen.rows[row - 1]});
    return seen;
  }

 private:
  struct KeptScreen {
    double seconds;
    std::vector<std::string> rows;
  };

  void keep(const FrameBuffer& frame) {
    std::vector<std::string> rows;
    for (int row = 1; row <= textRows; ++row) rows.push_back(rowText(frame, row));
    if (screens_.empty() || screens_.back().rows != rows) screens_.push_back({elapsedSeconds(), std::move(rows)});
  }

  const Console* watched_ = nullptr;
  std::vector<KeptScreen> screens_;
};

}  // namespace suite::testing
