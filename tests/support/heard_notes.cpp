// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/heard_notes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace suite::testing {

namespace {

// Rising zero crossings, each placed between its two samples by linear
// interpolation, give the period far finer than one sample.
double pitchOf(std::span<const std::int16_t> note, int sampleRate) {
  // Minus one means no crossing yet; a real position is never negative.
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = 1; i < note.size(); ++i) {
    if (!(note[i - 1] < 0 && note[i] >= 0)) continue;
    // With -300 at sample 10 and 100 at sample 11 the crossing lies at 10 + 300/400 = 10.75.
    const double at = static_cast<double>(i - 1) + note[i - 1] / static_cast<double>(note[i - 1] - note[i]);
    if (first < 0) first = at;
    last = at;
    ++crossings;
  }
  // One period needs two crossings; 0 stands for no measurable pitch.
  if (crossings < 2) return 0;
  // The crossings enclose one period fewer than their number: 45 of them over 4410 samples at
  // 44100 Hz give 44 * 44100 / 4410 = 440 Hz.
  return (crossings - 1) * sampleRate / (last - first);
}

}  // namespace

std::vector<HeardNote> findNotes(std::span<const std::int16_t> samples, int sampleRate, double gapSeconds) {
  int loudest = 0;
  for (const std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  std::vector<HeardNote> notes;
  // In complete silence the threshold would be 0 and every sample would count as loud.
  if (loudest == 0) return notes;
  const int threshold = loudest / 10;
  const auto gap = static_cast<std::size_t>(gapSeconds * sampleRate);

  // Takes a half-open range, so callers pass the last loud sample plus one.
  auto finish = [&](std::size_t begin, std::size_t end) {
    // The ramps at the edges hold no full period; the pitch is taken inside them.
    const std::size_t edge = std::min<std::size_t>((end - begin) / 8, static_cast<std::size_t>(0.004 * sampleRate));
    const double frequency = pitchOf(samples.subspan(begin + edge, end - begin - 2 * edge), sampleRate);
    notes.push_back(
        {static_cast<double>(begin) / sampleRate, static_cast<double>(end - begin) / sampleRate, frequency});
  };
  bool inNote = false;
  std::size_t begin = 0, lastLoud = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // A wave also dips below the threshold each time it passes zero. A note therefore ends only
    // after a quiet stretch longer than the gap, and its length stops at the last loud sample.
    if (std::abs(static_cast<int>(samples[i])) < threshold) {
      if (inNote && i - lastLoud > gap) {
        finish(begin, lastLoud + 1);
        inNote = false;
      }
      continue;
    }
    if (!inNote) begin = i;
    inNote = true;
    lastLoud = i;
  }
  // Closes a note that is still sounding when the samples run out.
  if (inNote) finish(begin, lastLoud + 1);
  return notes;
}

std::vector<std::int16_t> recordedSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An odd last byte is dropped.
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), 2 * samples.size());
  return samples;
}

WavSound wavSound(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Puts four bytes together lowest first, whatever the machine's byte order: 44 AC 00 00 in hex
  // gives 44100. The caller must make sure that all four exist.
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  WavSound sound;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return sound;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = word(at + 4);
    if (bytes.compare(at, 4, "fmt ") == 0 && at + 16 <= bytes.size())
      sound.sampleRate = static_cast<int>(word(at + 12));
    if (bytes.compare(at, 4, "data") == 0) {
      // A size larger than what the file holds is cut to the bytes present.
      const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
      sound.samples.resize(count);
      if (count > 0) std::memcpy(sound.samples.data(), bytes.data() + at + 8, 2 * count);
      // Reading ends at the samples, so the rate has to come in an earlier chunk.
      break;
    }
    // Chunks are padded to an even length: one of size 5 takes 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return sound;
}

}  // namespace suite::testing
