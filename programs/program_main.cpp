// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the suite's one executable: the name it was started by,
// or its first argument, chooses the program it starts the suite at. The
// command line is for the adult who starts it; whatever it chooses holds for
// every program the suite hands over to.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/catalogue.h"
#include "menu_file/menu_file.h"
#include "platform/program_title.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/sdl_platform.h"
#include "programs/command_line.h"
#include "programs/record_actions.h"
#include "programs/suite.h"
#include "programs/window_icon.h"
#include "record/adult_message.h"
#include "record/record_file.h"
#include "sync/membership.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  const suite::ChosenProgram chosen = suite::chooseProgram(argc > 0 ? argv[0] : "", given);
  const std::string& program = chosen.name;
  suite::setCommandName(program);
  if (const suite::Outcome<> language = suite::chooseLanguage(chosen.arguments, suite::processEnvironment());
      !language) {
    suite::tellAdult(language.problem());
    std::fputs(suite::usageText(program).c_str(), stderr);
    return 2;
  }
  const suite::CommandLine line = suite::parseCommandLine(program, chosen.arguments);
  switch (line.action) {
    case suite::CommandLine::Action::help:
    case suite::CommandLine::Action::version: {
      const std::string text = line.action == suite::CommandLine::Action::help
                                   ? suite::helpText(program)
                                   : suite::versionText(program, SUITE_VERSION);
      // A full disk or a closed pipe is a failure, not a help shown, and says why.
      errno = 0;
      if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
      suite::tellAdult(suite::cannotWriteOutput(errno));
      return 1;
    }
    case suite::CommandLine::Action::refuse:
      suite::tellAdult(line.problem);
      std::fputs(suite::usageText(program).c_str(), stderr);
      return 2;
    case suite::CommandLine::Action::results:
    case suite::CommandLine::Action::resultsPage:
    case suite::CommandLine::Action::showResults:
    case suite::CommandLine::Action::forgetResults:
    case suite::CommandLine::Action::sameChild:
    case suite::CommandLine::Action::separateChild:
    case suite::CommandLine::Action::deviceName:
    case suite::CommandLine::Action::hubStatus:
      // The desktop's "Results" action shows its failure where the adult is looking.
      return suite::runRecordAction(
          line, program, suite::recordFilePath(suite::processEnvironment()),
          [](const std::string& said) { suite::showFailureBox(std::string(suite::trUtf8("Arithmetic Suite")), said); });
    case suite::CommandLine::Action::run: break;
  }

  if (line.hubJoin) {
    if (const int joined =
            suite::joinClassHub(*line.hubJoin, program, suite::recordFilePath(suite::processEnvironment()));
        joined != 0)
      return joined;
  }

  suite::SdlOptions options;
  options.title = suite::programTitle(program);
  // The command line says what this start is; the adult's last choices fill in the rest.
  options.choicesFile = suite::rememberedChoicesFile(suite::processEnvironment());
  std::string warning;
  options.remembered = suite::readRememberedChoices(options.choicesFile, warning);
  // TRANSLATORS: {1} is what was wrong with the remembered choices.
  if (!warning.empty()) suite::tellAdult(suite::filled(suite::trUtf8("ignored: {1}"), {warning}));
  options.fullScreen = line.fullScreen.value_or(options.remembered.fullScreen.value_or(false));
  options.muted = line.mute || options.remembered.muted.value_or(false);
  options.iconRgba = {suite::windowIconRgba,
                      static_cast<std::size_t>(suite::windowIconSize * suite::windowIconSize * 4)};
  options.iconSize = suite::windowIconSize;
  options.files = suite::standardSearch(suite::executableFolder(), SUITE_SHIPPED_FROM_BIN, suite::processEnvironment());
  options.keepsRecord = line.keepsRecord;
  options.recordFile = suite::recordFilePath(suite::processEnvironment());
  // --no-record keeps this start's games off the record; those kept before still go to the class.
  options.syncsWithHub = options.recordFile && suite::hasJoinedClass(*options.recordFile);
  if (line.menuFile) options.files.chosenFiles.emplace_back(suite::menuFileName, *line.menuFile);

  auto opened = suite::openSdlPlatform(options);
  if (!opened) {
    suite::tellAdult(suite::filled(suite::trUtf8("cannot open a window: {1}"), {opened.problem()}));
    return 1;
  }
  const std::unique_ptr<suite::Platform> platform = *std::move(opened);
  return suite::runSuite(*platform, program) == suite::RunOutcome::failed ? 1 : 0;
}
