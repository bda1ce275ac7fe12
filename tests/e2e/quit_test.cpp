// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of asking the suite to end ends it, with status 0 and without a
// spin, in whatever it is doing: the close button, SIGTERM and SIGINT, a
// second signal while it ends, the window destroyed or the connection cut
// from outside, the X server stopped, during a demonstration with keys typed ahead
// (a clock wait with input queued), at the menu waiting for a key, and just
// after the window appears; all beside a real sound server, whose audio
// thread the end must not wait for. How soon is a benchmark's
// (bench/quit_timing.cpp), not a test's.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/e2e/scene.h"
#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"
#include "tests/support/sound_server.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
constexpr auto promptPatience = 20s;

struct Quit {
  const char* name;
  std::function<void(SuiteWindow&)> ask;
  const char* tool = nullptr;  // what the quit needs besides xdotool
};

const std::vector<std::pair<const char*, const char*>> toTheDemonstration = {{"Do you want instructions (Y/N)? ", "n"},
                                                                             {"What's your first name? ", "a Return"},
                                                                             {"And your last name? ", "b Return"},
                                                                             {"Your choice? (1-4) ", "1"},
                                                                             {"How many problems? (", "5"}};

std::vector<std::pair<const char*, const char*>> withSizeQuestions() {
  auto answers = toTheDemonstration;
  answers.insert(answers.begin() + 3, {{"How many digits do you want? (2-5)", "2"}, {"How many addends? (2-4)", "2"}});
  return answers;
}

const Scene scenes[] = {
    {"PivolenDemonstrationWithKeysTypedAhead", "pivolen", toTheDemonstration, "x y"},
    {"TambelDemonstrationWithKeysTypedAhead", "tambel", withSizeQuestions(), "x y"},
    {"QuorixWaitingForAKey", "quorix", {{"Exit to DOS", nullptr}}, nullptr},
    {"QuorixJustAfterItsWindowAppears", "quorix", {}, nullptr},
};

// A desktop that asks twice, or a user who presses Ctrl+C again.
void twice(pid_t pid, int signal) {
  ::kill(pid, signal);
  std::this_thread::sleep_for(10ms);
  ::kill(pid, signal);
}

const Quit quits[] = {
    {"CloseButton", [](SuiteWindow& w) { w.pressCloseButton(); }},
    {"Sigterm", [](SuiteWindow& w) { ::kill(w.pid(), SIGTERM); }},
    {"Sigint", [](SuiteWindow& w) { ::kill(w.pid(), SIGINT); }},
    {"TwoSigtermsTenMillisecondsApart", [](SuiteWindow& w) { twice(w.pid(), SIGTERM); }},
    {"SigintThenSigterm",
     [](SuiteWindow& w) {
       ::kill(w.pid(), SIGINT);
       std::this_thread::sleep_for(10ms);
       ::kill(w.pid(), SIGTERM);
     }},
    // A window or a display lost from outside is an ordinary end too.
    {"WindowClosedFromOutside", [](SuiteWindow& w) { w.fromOutside("xdotool windowclose"); }},
    {"ConnectionKilledByXkill", [](SuiteWindow& w) { w.fromOutside("xkill -id"); }, "xkill"},
    {"DisplayStopped", [](SuiteWindow& w) { w.stopDisplay(); }},
    {"AFloodOfSignals",
     [](SuiteWindow& w) {
       for (int i = 0; i < 50; ++i) {
         ::kill(w.pid(), i % 2 ? SIGINT : SIGTERM);
         std::this_thread::sleep_for(1ms);
       }
     }},
};

void PrintTo(const Quit& quit, std::ostream* out) { *out << quit.name; }

}  // namespace

// A failure names the scene (found beside Scene, in its own namespace).
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

namespace {

class QuitAnywhere : public ::testing::TestWithParam<std::tuple<Scene, Quit>> {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    std::string why;
    server_ = SoundServer::start(why);
    if (!server_) GTEST_SKIP() << "no sound server to end beside: " << why;
    server_->useForPrograms();
  }
  std::unique_ptr<SoundServer> server_;
};

TEST_P(QuitAnywhere, EndsTheSuiteWithStatusZeroWithoutSpinning) {
  const auto& [scene, quit] = GetParam();
  if (quit.tool && !onPath(quit.tool)) GTEST_SKIP() << quit.tool << " is not installed";
  std::string why;
  auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + scene.program, why);
  ASSERT_TRUE(window) << why;
  if (const char* unseen = answerThePrompts(*window, scene, promptPatience))
    FAIL() << "the window never showed \"" << unseen << "\"";
  if (scene.typedAhead) {
    std::this_thread::sleep_for(1500ms);  // well into the demonstration's pauses
    window->press(scene.typedAhead);
  }
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(window->running()) << window->errorsWritten();

  const Ending ending = window->askToEnd([&] { quit.ask(*window); });
  EXPECT_EQ(ending.fault(), "") << window->errorsWritten();
}

INSTANTIATE_TEST_SUITE_P(Suite, QuitAnywhere,
                         ::testing::Combine(::testing::ValuesIn(scenes), ::testing::ValuesIn(quits)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The end waits for nothing of the sound: not even a sound server that has
// stopped answering while the suite's stream is open (an arrow key in the
// menu plays a note, which opens it), where a wait for SDL's audio thread
// would last as long as the server stays frozen.
TEST(QuitBesideAFrozenSoundServer, EndsTheSuiteWithStatusZero) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  std::string why;
  const auto server = SoundServer::start(why);
  if (!server) GTEST_SKIP() << "no sound server to freeze: " << why;
  server->useForPrograms();
  auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/quorix", why);
  ASSERT_TRUE(window) << why;
  ASSERT_TRUE(showsText(window->waitFor([](const ScreenRgb& s) { return showsText(s, "Exit to DOS"); }, promptPatience),
                        "Exit to DOS"));
  window->press("Down");
  for (const auto until = std::chrono::steady_clock::now() + promptPatience;
       server->playingStreams() != 1 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(server->playingStreams(), 1) << "no stream for the arrow's note";
  window->press("Up");  // the stream stays open a while after this note too

  ASSERT_EQ(::kill(server->pid(), SIGSTOP), 0);
  const Ending ending = window->askToEnd([&] { ::kill(window->pid(), SIGTERM); });
  ::kill(server->pid(), SIGCONT);
  EXPECT_EQ(ending.fault(), "") << window->errorsWritten();
}

}  // namespace
}  // namespace suite::testing
