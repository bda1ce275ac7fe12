// The platform of a browser page: the frame on the page's canvas at a sharp
// 4:3, keys from keydown, the tone synth's samples through Web Audio, the local
// time, files from the page's folder, and waits that give the browser its turn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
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
  // In the browser's IndexedDB, unless the adult turned the record off (web_record.cpp).
  void keepResult(const GameResult& result) override;

  // From the page, also while the program sleeps.
  void keyArrived(Key key) {
    pending_.push_back({InputEvent::Kind::key, key});
    ++arrivals_;
  }
  void tapArrived(int row) {
    pending_.push_back({InputEvent::Kind::tap, {}, row});
    ++arrivals_;
  }
  void present();

 private:
  std::string folder_;
  std::vector<std::uint8_t> rgba_;
  std::vector<InputEvent> pending_;
  unsigned long long arrivals_ = 0;  // keys ever handed over, so a wait sees new ones
  WaitingNotes waitingNotes_;        // on the page's clock, in seconds
  bool hasSound_;
  ToneSynth synth_;
};

}  // namespace suite
