// SPDX-License-Identifier: GPL-3.0-or-later
// A private PulseAudio sound server for the tests that listen to the real
// window: started as a child of the test, with its own runtime folder and a
// null sink whose monitor the test records, and never the machine's own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace suite::testing {

// What the null sink's monitor gave, as 16-bit mono samples.
class SoundRecording {
 public:
  static constexpr int sampleRate = 44100;

  SoundRecording(const std::string& server, const std::filesystem::path& file);
  ~SoundRecording();
  SoundRecording(const SoundRecording&) = delete;
  SoundRecording& operator=(const SoundRecording&) = delete;

  // Samples recorded so far.
  std::size_t length() const;
  std::vector<std::int16_t> samples() const;
  // Where on the recording a moment of the test's clock falls. The recorder
  // writes a little behind the sound, by how much depends on how busy the
  // machine is; the least lag seen over the recording so far places it best.
  std::size_t sampleAt(std::chrono::steady_clock::time_point moment);
  // Until `more` samples beyond `from` are recorded, or `limit` passes.
  bool waitUntil(std::size_t samples, std::chrono::milliseconds limit);

 private:
  void note();

  std::filesystem::path file_;
  Child recorder_;
  double leastLagSeconds_ = 1e9;  // the clock's seconds since the start, less the recorded seconds
  std::chrono::steady_clock::time_point started_;
};

class SoundServer {
 public:
  // Nothing, with `why` set, where no server can be started here.
  static std::unique_ptr<SoundServer> start(std::string& why);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // PULSE_SERVER for the programs that play to it.
  const std::string& address() const { return address_; }
  pid_t pid() const { return server_.pid(); }
  // Sends programs started from now on to this server and nowhere else, until the server stops.
  void useForPrograms();
  // Starts recording the null sink's monitor into `file`.
  std::unique_ptr<SoundRecording> record(const std::filesystem::path& file) const;
  // The server's streams from programs now playing (pactl's sink inputs).
  int playingStreams() const;

 private:
  SoundServer() = default;

  std::filesystem::path folder_;
  std::string address_;
  Child server_;
  bool usedForPrograms_ = false;
};

// Why sound cannot be tested here, or empty when it can.
std::string missingSoundTools();

}  // namespace suite::testing
