// SPDX-License-Identifier: GPL-3.0-or-later
// The platform of a browser page: the frame on the page's canvas at a sharp
// 4:3, keys from keydown, the tone synth's samples through Web Audio, the local
// time, files from the page's folder, and waits that give the browser its turn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/picture_layout.h"
#include "platform/platform.h"
#include "platform/reader_words.h"
#include "platform/tone_synth.h"

namespace suite {

class WebPlatform : public Platform {
 public:
  WebPlatform();
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  void showFrame(const FrameBuffer& frame, DisplayMode mode, const CursorOverlay& cursor) override;
  std::vector<InputEvent> takeEvents() override;
  void playTones(const std::vector<Tone>& tones) override;
  double timeOfDay() override;
  void idleWait(WaitReason reason, std::optional<double> seconds) override;
  // From the page's own folder on its server, the one place it looks.
  FoundTextFile readTextFile(const std::string& name) override;
  void programStarted(std::string_view name) override;
  void expectInput(InputHint hint) override;
  void say(std::string_view words) override { reader_.say(words); }
  // In the browser's IndexedDB, unless the adult turned the record off (web_record.cpp).
  void keepResult(const GameResult& result) override;

  // From the page, also while the program sleeps.
  void keyArrived(Key key) {
    pending_.push_back({InputEvent::Kind::key, key});
    ++arrivals_;
  }
  void present();
  void mirrorText();
  // A tap at (x, y) of the picture's area, in device pixels: whether it landed on the picture.
  bool tapAt(int x, int y);
  // The pad comes at a pointer at (x, y) of the picture's area, whose text row
  // is to stay under it; nothing when the pad goes.
  void padComesAt(std::optional<std::pair<int, int>> point);

 private:
  std::string folder_;
  std::vector<std::uint8_t> rgba_;
  FrameBuffer frame_{};  // as last shown, for the text the page mirrors
  ReaderWords reader_;
  std::optional<RowAnchor> padAnchor_;
  PictureLayout layout();
  std::vector<InputEvent> pending_;
  unsigned long long arrivals_ = 0;  // keys ever handed over, so a wait sees new ones
  WaitingNotes waitingNotes_;        // on the page's clock, in seconds
  bool hasSound_;
  ToneSynth synth_;
};

}  // namespace suite
