// SPDX-License-Identifier: GPL-3.0-or-later
// The window's sound: square-wave tones from an SDL audio callback, on a
// device that is open only while something sounds (and a little after), so a
// suite waiting for a key costs a sound server nothing. Opening and closing
// the device happen on threads of their own: the program's thread only
// queues notes, and never waits for a device or for SDL's audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"

namespace suite {

// Samples in each buffer to the sound device: about 93 ms at 44.1 kHz. SDL 2
// keeps the PulseAudio server about one buffer ahead of the speaker, so the
// buffer is what a busy machine has to wake the audio thread in time: with a
// load of twice the processors, tunes broke up with 256 to 1536 samples and
// now and then with 2048, as the whole machine stood still for up to 41 ms
// (docs/benchmarks.md). A note that comes once every queued note has been
// given opens a device of its own, which starts with it, so the length costs
// a key no wait (nor a buffer of silence that SDL's thread may send first:
// see own() in audio_output.cpp). A quit silences at once, as the process's
// end drops the stream.
constexpr int audioBufferSamples = 4096;

// Called on the audio thread with each buffer as it goes to the sound device
// (bench/suite_timing times the first sound after a key with it).
using SoundSent = std::function<void(const std::int16_t* samples, int count)>;

class AudioOutput {
 public:
  // SDL's video is up; its audio is started on the owner thread.
  AudioOutput(bool muted, SoundSent soundSent);
  ~AudioOutput() { end(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // After the tones already queued; silence when there is no sound device.
  void play(const std::vector<Tone>& tones);
  // Every queued note goes, at once.
  void silence();
  // Muted, the tunes still play out in silence, so Ctrl+M in the middle of
  // one brings back the rest of it and nothing else changes.
  void setMuted(bool muted);

  // Silence now, and no more sound. True when nothing of SDL's audio is left
  // running, so that SDL_Quit waits for no audio thread; otherwise an open or
  // closing device is left to the end of the process, which stops it.
  bool end();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace suite
