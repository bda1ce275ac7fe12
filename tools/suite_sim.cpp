// SPDX-License-Identifier: GPL-3.0-or-later
// suite-sim: runs the suite on the headless platform from a key script and
// shows what a child would have seen and heard.
//   suite-sim PROGRAM [--keys SCRIPT | --keys-file FILE] [--clock SECONDS] [--dir DIR]
//             [--png FILE] [--text] [--log] [--wav FILE] [--max-seconds S] [--record FILE]
//             [--hub URL [--join CODE] [--hub-ca FILE]]
//             [--language LIST]
//   suite-sim --help
#include <cstdio>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "platform/tone_synth.h"
#include "programs/suite.h"
#include "record/adult_message.h"
#include "sync/hub_join.h"
#include "sync/membership.h"
#include "sync/sync_round.h"
#include "tools/png_writer.h"
#include "tools/sim_arguments.h"

using namespace suite;

namespace {

constexpr const char* usageText =
    "usage: suite-sim PROGRAM [--keys SCRIPT | --keys-file FILE] [--clock SECONDS] [--dir DIR]\n"
    "                 [--png FILE] [--text] [--log] [--wav FILE] [--max-seconds S] [--record FILE]\n"
    "                 [--hub URL [--join CODE] [--hub-ca FILE]]\n"
    "                 [--language LIST]\n"
    "       suite-sim --help\n";

constexpr const char* helpText =
    "\n"
    "Runs the suite without a window, on a virtual clock, from a key script, and shows\n"
    "what a child would have seen and heard.\n"
    "\n"
    "  PROGRAM            quorix, pivolen, pivosta, tambel or tamsik, in any case\n"
    "  --keys SCRIPT      keys typed in order: a character stands for itself; {enter} {esc}\n"
    "                     {bs} {tab} {space} {up} {down} {left} {right} {home} {end} {pgup}\n"
    "                     {pgdn} {ins} {del} {f1}..{f10} name keys, {{ and }} type braces,\n"
    "                     {wait 2.5} lets 2.5 s pass, {tap 9} taps text row 9 of the picture\n"
    "  --keys-file FILE   the script from a file; its line ends are not keys\n"
    "  --clock SECONDS    the time of day at the start (default 43200, noon)\n"
    "  --dir DIR          the folder MENU.DAT is read from (default .)\n"
    "  --max-seconds S    stop after S seconds of virtual time (default 3600)\n"
    "  --png FILE         write the last screen as a PNG\n"
    "  --text             print the last screen as 25 lines of text\n"
    "  --log              print the events: start, key, tune, beep, run, end\n"
    "  --wav FILE         write every tone as 16-bit mono audio\n"
    "  --record FILE      keep each game that asks for answers, with its problems, in this\n"
    "                     SQLite file, as the window keeps them (without it, nothing is kept)\n"
    "  --hub URL          after the run, send the record's games to this class hub and end\n"
    "                     once it has acknowledged them all, or after at most 30 s (status 1)\n"
    "  --join CODE        first join the hub's class with this join code (a record that has\n"
    "                     joined already needs none)\n"
    "  --hub-ca FILE      trust an https:// hub whose certificate the authority in FILE signed\n"
    "  --language LIST    speak this language (de, fr_FR, de:fr, de-DE); English without it,\n"
    "                     whatever the locale\n"
    "\n"
    "Each option is given at most once. Exit status: 0 for a run that stopped, 1 when a\n"
    "program stopped with an error or the hub did not take the games, 2 for bad arguments.\n";

// Returns the exit status for bad arguments, so that main can hand it straight on. Usage goes to
// stderr here, but to stdout when help was asked for.
int usage(const std::string& problem) {
  std::fprintf(stderr, "suite-sim: %s\n%s", problem.c_str(), usageText);
  return 2;
}

// Lays the tones on one line of samples, each at its own start time, and returns nothing but an
// empty vector when no tone was played. The tones must come in order of their start: one that
// starts earlier than its predecessor would cut away what was already laid down.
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
    // One synth serves all the tones, so it is cleared before the next one is queued.
    synth.clear();
    // The vector already reaches start, so this can only shorten it: a tone that begins while the
    // last one still sounds cuts off its tail.
    samples.resize(start);
    samples.insert(samples.end(), chunk.begin(), chunk.end());
  }
  return samples;
}

// The record joined to the class of the hub at `url`: joined now with `code`,
// or before, to that very hub; a new --hub-ca is the one trusted from now on.
Outcome<> readyForHub(const std::string& recordFile, const std::string& url, const std::string& code,
                      const std::string& caFile, HubClient& client) {
  const Outcome<HubEndpoint> hub = hubEndpoint(url, caFile);
  if (!hub) return Failure{hub.problem()};
  if (!code.empty()) {
    const Outcome<Membership> joined = joinClass(recordFile, *hub, code, client);
    if (!joined) return Failure{"cannot join the class: " + joined.problem()};
    return {};
  }
  const std::string file = membershipFile(recordFile);
  const Outcome<std::optional<Membership>> membership = readMembership(file);
  if (!membership) return Failure{membership.problem()};
  if (!*membership) return Failure{"the record " + recordFile + " has joined no class: give --join CODE"};
  if ((*membership)->hubUrl != hub->url.text)
    return Failure{"the record " + recordFile + " has joined a class at " + (*membership)->hubUrl + ", not at " + url +
                   ": give --join CODE to join this hub's class instead"};
  if (!hub->caFile.empty() && hub->caFile != (*membership)->caFile) return setHubCa(file, hub->caFile);
  return {};
}

int run(int argc, char** argv) {
  suite::setCommandName("suite-sim");  // a program's failure is said under the twin's name
  const auto sim = parseSimArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!sim) return usage(sim.problem());
  if (sim->help) {
    std::printf("%s%s", usageText, helpText);
    return 0;
  }
  const auto& [program, options, png, wav, text, log, help, hubUrl, joinCode, hubCa, language] = *sim;
  // The twin's whole wait for the hub, join and sync together, in real time.
  const auto hubUntil = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  HubClient client;
  if (!hubUrl.empty()) {
    if (const Outcome<> ready = readyForHub(options.recordFile, hubUrl, joinCode, hubCa, client); !ready) {
      std::fprintf(stderr, "suite-sim: %s\n", ready.problem().c_str());
      return 1;
    }
  }

  useLanguage(language);
  HeadlessPlatform platform(options);
  const RunOutcome outcome = runSuite(platform, program);

  if (!png.empty() && !writeScreenPng(png, platform.lastFrame(), platform.lastMode(), platform.lastCursor())) {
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
  if (outcome == RunOutcome::failed) return 1;
  if (!hubUrl.empty()) {
    if (const Outcome<> synced = syncUntilAcknowledged(options.recordFile, client, hubUntil); !synced) {
      std::fprintf(stderr, "suite-sim: %s\n", synced.problem().c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

// What the suite itself does not catch (no memory left) still ends with a line and status 1.
int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "suite-sim: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "suite-sim: an unknown error\n");
  }
  return 1;
}
