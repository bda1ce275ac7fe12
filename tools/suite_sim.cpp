// suite-sim: runs the suite on the headless platform from a key script and
// shows what a child would have seen and heard.
//   suite-sim PROGRAM [--keys SCRIPT] [--clock SECONDS] [--dir DIR] [--png FILE]
//             [--text] [--log] [--wav FILE] [--max-seconds S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/tone_synth.h"
#include "programs/suite.h"
#include "tools/png_writer.h"
#include "tools/screen_text.h"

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

bool parseSeconds(const char* text, double& out, double highest) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && out >= 0 && out <= highest;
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
  if (argc < 2) return usage("name a program: quorix, pivolen, pivosta, tambel or tamsik");
  const std::string program = argv[1];
  HeadlessOptions options;
  std::string png, wav;
  bool text = false, log = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--keys" || arg == "--clock" || arg == "--max-seconds" || arg == "--dir" ||
                            arg == "--png" || arg == "--wav";
    if (arg == "--text") {
      text = true;
    } else if (arg == "--log") {
      log = true;
    } else if (!takesValue) {
      return usage("unknown option " + arg);
    } else if (i + 1 >= argc) {
      return usage(arg + " needs a value");
    } else if (arg == "--keys") {
      std::string error;
      auto steps = parseKeyScript(argv[++i], error);
      if (!steps) return usage("--keys: " + error);
      options.keys = *steps;
    } else if (arg == "--clock") {
      if (!parseSeconds(argv[++i], options.clockSeconds, secondsPerDay))
        return usage("--clock takes seconds since midnight");
    } else if (arg == "--max-seconds") {
      if (!parseSeconds(argv[++i], options.maxSeconds, 1e7)) return usage("--max-seconds takes a number of seconds");
    } else if (arg == "--dir") {
      options.directory = argv[++i];
    } else if (arg == "--png") {
      png = argv[++i];
    } else {
      wav = argv[++i];
    }
  }
  if (program.empty() || program[0] == '-' || !findProgram(program)) return usage("unknown program " + program);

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
