// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "base/catalogue.h"
#include "console/file_text.h"
#include "programs/suite.h"
#include "record/adult_message.h"

namespace suite {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The message stays on the text screen until a key is pressed, so that the
// adult who set the suite up can read it, then the suite ends.
void showFailure(Platform& platform, const std::string& message) {
  tellAdult(message);
  Console console(platform);
  console.setTextMode();
  console.setCursorShape(7);
  // On the screen in the PC character set, a translation's letters and a file name's as well.
  std::string rest = pcTextOfFile(message);
  int row = 2;
  while (!rest.empty() && row < 22) {
    std::size_t cut = rest.size() <= 38 ? rest.size() : rest.rfind(' ', 38);
    if (cut == std::string::npos || cut == 0) cut = std::min<std::size_t>(rest.size(), 38);
    console.moveCursor(row, 2);
    console.printText(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    ++row;
  }
  console.moveCursor(24, 2);
  // TRANSLATORS: below a message that the suite cannot go on, at column 2: at most 39 characters.
  console.printText(tr("Press any key to close."));
  // A tap on the picture is a key too, for a screen with no keyboard.
  console.trapTap([](int, int) { return std::vector<Key>{keys::enter}; });
  try {
    console.expectInput(InputHint::anyKey);
    while (!console.readKey()) {
    }
  } catch (...) {
    // Whatever ends the wait (the window closed, the platform failing again),
    // the reason is written already and the suite ends as it would.
  }
}

}  // namespace

const ProgramEntry* findProgram(std::string_view name) {
  for (const ProgramEntry& entry : suitePrograms())
    if (sameIgnoringCase(entry.name, name)) return &entry;
  return nullptr;
}

RunOutcome runSuite(Platform& platform, std::string_view firstProgram) {
  std::string name(firstProgram);
  RunOutcome outcome = RunOutcome::ended;
  for (;;) {
    const ProgramEntry* entry = findProgram(name);
    if (!entry) {
      showFailure(platform, filled(trUtf8("There is no program called \"{1}\" in this suite."), {name}));
      outcome = RunOutcome::failed;
      break;
    }
    platform.programStarted(entry->name);
    try {
      Console console(platform);
      entry->main(console);
      console.present();
      break;  // the program returned: it has ended
    } catch (const ProgramEnd& end) {
      if (!end.failure.empty()) {
        showFailure(platform, end.failure);
        outcome = RunOutcome::failed;
        break;
      }
      if (!end.startsAnother) break;
      name = end.nextProgram;
    } catch (const SuiteStop&) {
      break;
    } catch (const ControlSignal&) {
      // A signal its own catcher never saw, such as an ESC outside a game.
      showFailure(platform, filled(trUtf8("The program {1} stopped: a signal went astray."), {name}));
      outcome = RunOutcome::failed;
      break;
    } catch (const std::exception& e) {
      // TRANSLATORS: {2} is the error, in English.
      showFailure(platform, filled(trUtf8("The program {1} stopped with an error: {2}"), {name, e.what()}));
      outcome = RunOutcome::failed;
      break;
    } catch (...) {
      showFailure(platform, filled(trUtf8("The program {1} stopped with an unknown error."), {name}));
      outcome = RunOutcome::failed;
      break;
    }
  }
  platform.trace(TraceEvent::end);
  return outcome;
}

}  // namespace suite
