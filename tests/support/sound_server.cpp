// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/sound_server.h"

#include <signal.h>
#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/support/file_text.h"
#include "tests/support/xvfb_display.h"

namespace suite::testing {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A loaded machine may take a while to bring a server up.
constexpr auto startPatience = 20s;
// Names the sink when the server loads it, and its monitor when a recording opens it, so both must
// use this constant.
constexpr const char* sinkName = "suite";

// For words put into a shell command; the text must hold no single quote, which would end the
// quoting early.
std::string inQuotes(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::string missingSoundTools() {
  for (const char* tool : {"pulseaudio", "parec", "pactl"})
    if (!onPath(tool)) return std::string(tool) + " is not installed, so the sound cannot be heard";
  return {};
}

std::unique_ptr<SoundServer> SoundServer::start(std::string& why) {
  if (why = missingSoundTools(); !why.empty()) return nullptr;
  std::string folder = (std::filesystem::temp_directory_path() / "suite-sound-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    why = "cannot make a folder for the sound server";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot be used. From here on each early return
  // destroys this object, and its destructor ends the child and removes the folder.
  std::unique_ptr<SoundServer> server(new SoundServer);
  server->folder_ = folder;
  const std::string socket = folder + "/native";
  server->address_ = "unix:" + socket;
  // Everything the server keeps or reads of its own lies in the folder: no
  // user's or machine's configuration, no default script (-n), no session bus.
  const std::vector<std::string> command{
      "env", "XDG_RUNTIME_DIR=" + folder, "PULSE_RUNTIME_PATH=" + folder + "/runtime",
      "PULSE_STATE_PATH=" + folder + "/state", "XDG_CONFIG_HOME=" + folder + "/config", "HOME=" + folder,
      "DBUS_SESSION_BUS_ADDRESS=disabled:", "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
      "--use-pid-file=no",
      // As a desktop's server runs, where it may.
      "--realtime=yes", "--high-priority=yes", "--log-target=stderr",
      "--load=module-null-sink sink_name=" + std::string(sinkName) + " rate=44100",
      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket};
  const std::string errors = folder + "/server.log";
  if (!server->server_.start(command, folder, errors)) {
    why = "cannot start pulseaudio";
    return nullptr;
  }
  for (const auto until = Clock::now() + startPatience;;) {
    // A started process may not have its socket yet, so the server counts as up only once pactl
    // gets an answer through it.
    if (runCommand("pactl --server=" + inQuotes(server->address_) + " info >/dev/null 2>&1")) return server;
    // A wait of zero only looks whether the child has ended, so a server that fails at once is
    // reported with its log instead of using up the whole patience.
    if (const auto status = server->server_.waitFor(0ms)) {
      why = "pulseaudio ended with status " + std::to_string(*status) + ": " + fileText(errors);
      return nullptr;
    }
    if (Clock::now() > until) {
      why = "pulseaudio did not start: " + fileText(errors);
      return nullptr;
    }
    std::this_thread::sleep_for(50ms);
  }
}

SoundServer::~SoundServer() {
  if (usedForPrograms_) {
    ::unsetenv("PULSE_SERVER");
    ::unsetenv("SDL_AUDIODRIVER");
  }
  // SIGTERM lets the server end by itself, for up to five seconds, before stop() is used. The
  // folder goes last, as the server keeps its socket, state and log there.
  if (server_.running()) {
    ::kill(server_.pid(), SIGTERM);
    if (!server_.waitFor(5000ms)) server_.stop();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void SoundServer::useForPrograms() {
  // Tells the destructor to unset both variables; a server for which this was not called leaves
  // the environment alone.
  usedForPrograms_ = true;
  ::setenv("PULSE_SERVER", address_.c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
}

std::unique_ptr<SoundRecording> SoundServer::record(const std::filesystem::path& file) const {
  return std::make_unique<SoundRecording>(address_, file);
}

int SoundServer::playingStreams() const {
  std::string list;
  // The short list has one line for each stream, so the line ends are counted. A failed pactl
  // gives -1, which keeps it apart from 0 for silence.
  if (!runCommand("pactl --server=" + inQuotes(address_) + " list short sink-inputs 2>/dev/null", &list)) return -1;
  int lines = 0;
  for (const char c : list) lines += c == '\n';
  return lines;
}

SoundRecording::SoundRecording(const std::string& server, const std::filesystem::path& file) : file_(file) {
  // A millisecond of latency asked for: the recording keeps as close behind the sound as it can.
  const std::string command = "exec parec --server=" + inQuotes(server) + " --device=" + sinkName +
                              ".monitor --format=s16le --rate=" + std::to_string(sampleRate) +
                              " --channels=1 --latency-msec=1 --raw > " + inQuotes(file.string());
  // Taken before the recorder is launched, so its launching time becomes part of the lag that
  // note() measures. The exec in the command puts parec in the shell's place, so recorder_ is
  // parec itself and not a shell around it.
  started_ = Clock::now();
  recorder_.start({"sh", "-c", command}, {}, {});
}

SoundRecording::~SoundRecording() {
  // The recorder must end before its file is removed, as it is still writing to it.
  recorder_.stop();
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

// Two bytes make a sample, so a half-written last one is not counted. A file that does not exist
// yet counts as empty.
std::size_t SoundRecording::length() const {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file_, error);
  return error ? 0 : static_cast<std::size_t>(bytes / 2);
}

// Lowers the least lag if the recording is closer behind the clock than seen before. With 44100
// samples after 1.2 seconds the lag is 0.2 seconds.
void SoundRecording::note() {
  const std::size_t recorded = length();
  // Before the first sample the lag would be just the short time since the start, and as the least
  // value it would stick and spoil every later placing.
  if (recorded == 0) return;
  const double lag =
      std::chrono::duration<double>(Clock::now() - started_).count() - static_cast<double>(recorded) / sampleRate;
  leastLagSeconds_ = std::min(leastLagSeconds_, lag);
}

std::size_t SoundRecording::sampleAt(Clock::time_point moment) {
  note();
  // With a least lag of 0.2 seconds, a moment 2 seconds after the start falls on sample 1.8 *
  // 44100 = 79380. Moments before the first sample give 0, and so does any moment while nothing is
  // recorded, since the lag is then still 1e9. A later call may place the same moment further on,
  // if a smaller lag has been seen meanwhile.
  const double seconds = std::chrono::duration<double>(moment - started_).count() - leastLagSeconds_;
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * sampleRate);
}

// The count is the recording's whole length from its first sample, not an addition to what is
// there now. The length is looked at before the limit, so even a limit of zero checks once.
bool SoundRecording::waitUntil(std::size_t samples, std::chrono::milliseconds limit) {
  for (const auto until = Clock::now() + limit;;) {
    // Noting at each turn gives sampleAt() many chances to have seen a small lag.
    note();
    if (length() >= samples) return true;
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(2ms);
  }
}

std::vector<std::int16_t> SoundRecording::samples() const {
  const std::string bytes = fileText(file_);
  std::vector<std::int16_t> out(bytes.size() / 2);
  // Copied as they lie, so the s16le samples come out right on a little-endian machine. The size
  // is rounded down to whole samples, which leaves out a trailing odd byte.
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), 2 * out.size());
  return out;
}

}  // namespace suite::testing
