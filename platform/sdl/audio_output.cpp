// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/audio_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "base/catalogue.h"
#include "platform/tone_synth.h"
#include "record/adult_message.h"

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int preferredRate = 44100;
// The device is open while something sounds and a moment after the last note
// has played, so that a waiting suite soon costs a sound server nothing.
constexpr auto lingerAfterTheLastNote = std::chrono::milliseconds(250);
// How long after the last sample given to it the server may still be
// sounding it, beyond the time that sample takes to play (the server's own
// delay to the speaker). A device handed over sooner closes only then, as
// closing drops what the server holds.
constexpr auto heldByTheServer = std::chrono::milliseconds(100);
// A device handed over closes on a thread of its own, which may take a second
// or two; a child pressing keys fast would leave many closing at once. Beyond
// this many a note keeps to the open device, behind what it holds, so that
// SDL's sixteen devices are never all taken.
constexpr int mostDevicesClosing = 8;

void sayNothing(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes its own complaints to standard error when it has no card to
// open, which is no more than "no sound device" here; SDL's reason for a
// failure that matters is reported by the suite itself.
void quietAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(sayNothing);
}

// On a thread of SDL's own, so that what SDL keeps for each thread that
// calls it goes when the thread ends.
void runOnItsOwnThread(const char* name, std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));
  auto run = [](void* data) {
    const std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(data));
    (*job)();
    return 0;
  };
  if (SDL_Thread* thread = SDL_CreateThread(run, name, job)) return SDL_DetachThread(thread);
  std::thread(std::move(*job)).detach();
  delete job;
}

}  // namespace

struct AudioOutput::Shared {
  explicit Shared(bool muted, SoundSent sent) : muted(muted), sent(std::move(sent)) {}

  std::mutex lock;  // everything below
  std::condition_variable changed;
  ToneSynth synth{preferredRate};
  bool muted;
  SoundSent sent;
  Clock::time_point silentFrom;  // when the last note given has played
  bool noDevice = false;         // nothing to play on, for the rest of the run
  bool ending = false;
  bool inSdl = true;             // the owner thread is starting SDL's audio or opening a device
  SDL_AudioDeviceID device = 0;  // the one open now
  void* stream = nullptr;        // what its callback is given
  int opening = 0;               // counts the openings, so a closing device knows it is no longer heard
  int closing = 0;               // devices still closing on threads of their own
  // A note hands the open device over only while fewer than this many close;
  // lowered when a device cannot be opened beside those closing.
  int closingForAHandOver = mostDevicesClosing;
};

namespace {

using Shared = AudioOutput::Shared;

// What an open device's callback needs: a device that is closing may still
// call it a few times, and must then give silence, not the next notes.
struct Stream {
  Shared* shared;
  int opening;
  Clock::time_point firstBuffer{};
  long long samplesGiven = 0;
};

// When a sample of the stream has played, as far as can be told: a stream
// plays no faster than its samples' time from its first buffer on.
Clock::time_point playedBy(const Stream& stream, long long sample, int sampleRate) {
  return stream.firstBuffer + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(static_cast<double>(sample) / sampleRate));
}

// Runs on SDL's audio thread, with the device locked.
void fill(void* userdata, Uint8* stream, int length) {
  Stream& given = *static_cast<Stream*>(userdata);
  Shared* const shared = given.shared;
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const int count = length / static_cast<int>(sizeof(std::int16_t));
  const std::lock_guard<std::mutex> hold(shared->lock);
  if (given.opening != shared->opening) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
    return;
  }
  const bool sounding = !shared->synth.idle();
  const long long lastNoteEnds = given.samplesGiven + shared->synth.pendingSamples();
  shared->synth.render(samples, count);
  if (given.samplesGiven == 0) given.firstBuffer = Clock::now();
  given.samplesGiven += count;
  if (shared->muted) std::memset(stream, 0, static_cast<std::size_t>(length));
  if (sounding && shared->synth.idle()) {
    shared->silentFrom = playedBy(given, lastNoteEnds, shared->synth.sampleRate());
    shared->changed.notify_all();
  }
  if (shared->sent) shared->sent(samples, count);
}

// Connects to the sound server (or finds the card) once, so that a note only
// has a device to open. Having no sound device is no error, and says nothing.
bool startAudio(Shared& shared) {
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (SDL_GetNumAudioDevices(0) == 0) {
    // No thread of SDL's is left watching for devices.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device's own rate, so that SDL has nothing to resample (no delay, no cost).
  char* name = nullptr;
  SDL_AudioSpec spec{};
  if (SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0) {
    SDL_free(name);
    const std::lock_guard<std::mutex> hold(shared.lock);
    if (spec.freq > 0 && spec.freq != shared.synth.sampleRate() && shared.synth.idle())
      shared.synth = ToneSynth(spec.freq);
  }
  return true;
}

SDL_AudioDeviceID openDevice(int rate, Stream* stream) {
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = audioBufferSamples;
  wanted.callback = fill;
  wanted.userdata = stream;
  return SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
}

// Hands the open device to a thread of its own, which closes it once
// `closeAfter` has come (closing may block for a second or more, and drops
// what the server still holds); it gives silence from now on. Called with the
// lock held.
void retire(const std::shared_ptr<Shared>& shared, Clock::time_point closeAfter) {
  const SDL_AudioDeviceID device = std::exchange(shared->device, 0);
  auto* stream = static_cast<Stream*>(std::exchange(shared->stream, nullptr));
  ++shared->opening;
  ++shared->closing;
  runOnItsOwnThread("SuiteAudioClose", [shared, device, stream, closeAfter] {
    {
      std::unique_lock<std::mutex> hold(shared->lock);
      shared->changed.wait_until(hold, closeAfter, [&] { return shared->ending; });
    }
    SDL_CloseAudioDevice(device);
    delete stream;
    const std::lock_guard<std::mutex> closed(shared->lock);
    --shared->closing;
    shared->changed.notify_all();
  });
}

// An open device may be handed over for a note of its own while not too many
// are closing already. Called with the lock held.
bool mayHandOver(const Shared& shared) { return shared.device && shared.closing < shared.closingForAHandOver; }

// The owner thread: opens the device when a note waits and none is open, and
// hands it to a closing thread of its own after a silence (closing may block
// for a second or more), so the next note opens a new one at once.
void own(const std::shared_ptr<Shared>& shared) {
  // SDL starts a device paused, and its thread sends a buffer of silence if
  // it runs before the device is unpaused, which puts the note a buffer late.
  // At the priority SDL gives that thread, where the system allows it, this
  // one is not put aside by it between the two.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_TIME_CRITICAL);
  const bool started = startAudio(*shared);
  std::unique_lock<std::mutex> hold(shared->lock);
  shared->inSdl = false;
  bool openedAny = false;
  if (!started) {
    shared->noDevice = true;
    shared->synth.clear();
  }
  while (started && !shared->ending) {
    shared->changed.wait(hold, [&] { return shared->ending || shared->synth.idle() == (shared->device != 0); });
    if (shared->ending) break;
    if (!shared->device) {
      const int opening = ++shared->opening;
      const int rate = shared->synth.sampleRate();
      shared->inSdl = true;
      hold.unlock();
      auto* stream = new Stream{shared.get(), opening};
      const SDL_AudioDeviceID device = openDevice(rate, stream);
      if (device) SDL_PauseAudioDevice(device, 0);
      const std::string why = device ? "" : SDL_GetError();
      if (!device) delete stream;
      hold.lock();
      shared->inSdl = false;
      if (const int closing = shared->closing; !device && closing > 0 && !shared->ending) {
        // Some drivers (SDL's dummy among them) open one device at a time,
        // and SDL itself sixteen: the note waits for one to close, and is
        // tried again, and later notes keep to the open device sooner.
        shared->closingForAHandOver = std::min(shared->closingForAHandOver, closing - 1);
        shared->changed.wait(hold, [&] { return shared->ending || shared->closing < closing; });
        continue;
      }
      if (!device) {
        // A device was there and could not be opened: worth the adult's one line.
        // TRANSLATORS: {1} is why the sound cannot be played, in SDL's words.
        tellAdult(filled(trUtf8("sound is off: {1}"), {why}));
        shared->noDevice = true;
        shared->synth.clear();
        if (!openedAny && shared->closing == 0 && !shared->ending) {
          shared->inSdl = true;
          hold.unlock();
          SDL_QuitSubSystem(SDL_INIT_AUDIO);
          hold.lock();
          shared->inSdl = false;
        }
        break;
      }
      openedAny = true;
      shared->device = device;
      shared->stream = stream;
      continue;
    }
    if (shared->changed.wait_until(hold, shared->silentFrom + lingerAfterTheLastNote,
                                   [&] { return shared->ending || !shared->synth.idle(); }))
      continue;
    retire(shared, shared->silentFrom + heldByTheServer);
  }
}

// An open device may call back into the shared state until the process ends.
auto* const keptForTheAudioThreads = new std::vector<std::shared_ptr<Shared>>;

}  // namespace

AudioOutput::AudioOutput(bool muted, SoundSent soundSent)
    : shared_(std::make_shared<Shared>(muted, std::move(soundSent))) {
  // Never joined: the end of the suite waits for no device.
  runOnItsOwnThread("SuiteAudio", [shared = shared_] { own(shared); });
}

void AudioOutput::play(const std::vector<Tone>& tones) {
  const std::lock_guard<std::mutex> hold(shared_->lock);
  if (shared_->noDevice || shared_->ending || tones.empty()) return;
  // An open device that has been given all its notes holds the rest of them
  // and then silence, a buffer or two ahead of the speaker, and the note would
  // wait behind it all. A device of its own starts with it, once the last
  // note has sounded out.
  if (mayHandOver(*shared_) && shared_->synth.idle()) {
    retire(shared_, shared_->silentFrom + heldByTheServer);
    const std::chrono::duration<double> stillSounding = shared_->silentFrom - Clock::now();
    if (stillSounding.count() > 0) shared_->synth.queue({Tone{0, 0, stillSounding.count()}});
  }
  shared_->synth.queue(tones);
  shared_->changed.notify_all();
}

void AudioOutput::silence() {
  const std::lock_guard<std::mutex> hold(shared_->lock);
  if (!shared_->synth.idle() && shared_->stream) {
    const auto& stream = *static_cast<Stream*>(shared_->stream);
    shared_->silentFrom = playedBy(stream, stream.samplesGiven, shared_->synth.sampleRate());
  }
  shared_->synth.clear();
  shared_->changed.notify_all();
}

void AudioOutput::setMuted(bool muted) {
  const std::lock_guard<std::mutex> hold(shared_->lock);
  if (muted == shared_->muted) return;
  shared_->muted = muted;
  // What the open device holds would go on sounding, or staying silent, for a
  // buffer or two: a device of its own takes up the rest at once.
  const Clock::time_point now = Clock::now();
  if (mayHandOver(*shared_) && (!shared_->synth.idle() || shared_->silentFrom > now)) {
    retire(shared_, now);
    shared_->silentFrom = std::min(shared_->silentFrom, now);
    shared_->changed.notify_all();
  }
}

bool AudioOutput::end() {
  if (!shared_) return true;
  std::unique_lock<std::mutex> hold(shared_->lock);
  shared_->ending = true;
  shared_->synth.clear();
  shared_->changed.notify_all();
  // Past its wait, the owner thread sees the end before it calls SDL again.
  const bool finished = !shared_->inSdl && !shared_->device && shared_->closing == 0;
  hold.unlock();
  if (!finished) keptForTheAudioThreads->push_back(std::move(shared_));
  shared_.reset();
  return finished;
}

}  // namespace suite
