// SPDX-License-Identifier: GPL-3.0-or-later
// What each note of every tune costs the audio thread: the tone synth renders
// the note (its sounding and silent parts) in the device's buffers, and the
// CPU time is given as a share of one core while the note plays
// ("core_percent"). A synth that lives on, as the real window's does, has its
// notes' waves from earlier notes; "firstNote" is a fresh synth each time.
//   build/bench/tone_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "console/tune.h"
#include "platform/tone_synth.h"

using namespace suite;

namespace {

constexpr int sampleRate = 44100, bufferSamples = 1024;

struct TuneNote {
  const char* tune;
  Tone tone;
};

// Every distinct note of the suite's tunes.
std::vector<TuneNote> everyNote() {
  std::vector<TuneNote> notes;
  for (const char* tune : {"mb L30 n35n40n45n40n45", "mb L15 n45n15n15", "mb l35 n45n40", "Mbl64o3c", "Mbl64o2c"}) {
    for (const Tone& tone : parseTune(tune).tones) {
      bool seen = false;
      for (const TuneNote& n : notes)
        seen = seen || (n.tone.frequency == tone.frequency && n.tone.soundSeconds == tone.soundSeconds);
      if (!seen) notes.push_back({tune, tone});
    }
  }
  return notes;
}

void renderNote(ToneSynth& synth, const Tone& tone, std::vector<std::int16_t>& buffer) {
  synth.queue({tone});
  while (!synth.idle()) synth.render(buffer.data(), bufferSamples);
  benchmark::DoNotOptimize(buffer.data());
}

void note(benchmark::State& state, Tone tone, bool fresh) {
  std::vector<std::int16_t> buffer(bufferSamples);
  ToneSynth kept(sampleRate);
  renderNote(kept, tone, buffer);
  const std::clock_t before = std::clock();
  for (auto _ : state) {
    if (fresh) {
      ToneSynth synth(sampleRate);
      renderNote(synth, tone, buffer);
    } else {
      renderNote(kept, tone, buffer);
    }
  }
  // Seconds of CPU a note over the note's own seconds.
  const double cpu = double(std::clock() - before) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
  state.counters["core_percent"] = 100 * cpu / (tone.soundSeconds + tone.silentSeconds);
}

const bool registered = [] {
  for (const TuneNote& n : everyNote()) {
    char name[96];
    std::snprintf(name, sizeof name, "%.2fHz_%.1fms \"%s\"", n.tone.frequency,
                  1000 * (n.tone.soundSeconds + n.tone.silentSeconds), n.tune);
    benchmark::RegisterBenchmark((std::string("note/") + name).c_str(), note, n.tone, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("firstNote/") + name).c_str(), note, n.tone, true)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
