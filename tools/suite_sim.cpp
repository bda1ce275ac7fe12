// suite-sim: runs the suite on the headless platform from a key script and
// shows what a child would have seen and heard.
//   suite-sim PROGRAM [--keys SCRIPT] [--clock SECONDS] [--dir DIR] [--png FILE]
//             [--text] [--log] [--wav FILE] [--max-seconds S]
#include <cstdio>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/tone_synth.h"
#include "programs/suite.h"
#include "tools/png_writer.h"
#include "tools/screen_text.h"
#include "tools/sim_arguments.h"

using namespace suite;

namespace {

int usage(const std::string& problem) {
  std::fprintf(stderr,
               "suite-sim: %s\n"
               "usage: suite-sim PROGRAM [--keys SCRIPT] [--clock SECONDS] [--dir DIR] [--png FILE]\n"
               "                 [--text] [--log] [--wav FILE] [--max-seconds S]\n",
               problem.c_str());
  return 2;
}

std::vector<std::int16_t> renderTones(const std::vector<ScheduledTone>& tones) {
  constexpr int rate = 22050;
  ToneSynth synth(rate);
  std::vector<std::int16_t> samples;
  for (const ScheduledTone& t : tones) {
    // Each tone starts at its own time; rests fill any gap before it.
    const auto start = static_cast<std::size_t>(t.startSeconds * rate);
    if (start > samples.size()) samples.resize(start, 0);
    synth.queue({t.tone});
    std::vector<std::int16_t> chunk(static_cast<std::size_t>((t.tone.soundSeconds + t.tone.silentSeconds) * rate));
    synth.render(chunk.data(), static_cast<int>(chunk.size()));
    synth.clear();
    samples.resize(start);
    samples.insert(samples.end(), chunk.begin(), chunk.end());
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const auto sim = parseSimArguments(std::vector<std::string>(argv + 1, argv + argc), problem);
  if (!sim) return usage(problem);
  const auto& [program, options, png, wav, text, log] = *sim;

  HeadlessPlatform platform(options);
  const RunOutcome outcome = runSuite(platform, program);

  if (!png.empty() && !writePng(png, screenWidth, screenHeight,
                                screenPixels(platform.lastFrame(), platform.lastMode(), platform.lastCursor()))) {
    std::fprintf(stderr, "suite-sim: cannot write %s\n", png.c_str());
    return 1;
  }
  if (!wav.empty() && !writeWav(wav, 22050, renderTones(platform.tones()))) {
    std::fprintf(stderr, "suite-sim: cannot write %s\n", wav.c_str());
    return 1;
  }
  if (text)
    for (const std::string& line : screenText(platform.lastFrame())) std::printf("%s\n", line.c_str());
  if (log) std::fputs(platform.logText().c_str(), stdout);
  return outcome == RunOutcome::failed ? 1 : 0;
}
