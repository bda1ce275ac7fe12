// Every way of asking the suite to end ends it at once, in whatever it is
// doing: the close button, SIGTERM and SIGINT, during a demonstration with keys
// typed ahead (a clock wait with input queued) and at the menu waiting for a key.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/e2e/screen_cues.h"
#include "tests/e2e/suite_window.h"

namespace suite::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto promptPatience = 20s;

struct Scene {
  const char* name;
  const char* program;
  // What the screen asks, and the keys that answer it, in turn.
  std::vector<std::pair<const char*, const char*>> answers;
  const char* typedAhead;  // xdotool keys typed while the scene runs
};

struct Quit {
  const char* name;
  std::function<void(SuiteWindow&)> ask;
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
};

const Quit quits[] = {
    {"CloseButton", [](SuiteWindow& w) { w.pressCloseButton(); }},
    {"Sigterm", [](SuiteWindow& w) { ::kill(w.pid(), SIGTERM); }},
    {"Sigint", [](SuiteWindow& w) { ::kill(w.pid(), SIGINT); }},
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }
void PrintTo(const Quit& quit, std::ostream* out) { *out << quit.name; }

class QuitAnywhere : public ::testing::TestWithParam<std::tuple<Scene, Quit>> {};

TEST_P(QuitAnywhere, EndsTheSuiteWithinHalfASecondSeenFromOutside) {
  if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
  const auto& [scene, quit] = GetParam();
  std::string why;
  auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + scene.program, why);
  ASSERT_TRUE(window) << why;
  for (const auto& [prompt, keys] : scene.answers) {
    const ScreenRgb seen = window->waitFor([&](const ScreenRgb& s) { return showsText(s, prompt); }, promptPatience);
    ASSERT_TRUE(showsText(seen, prompt)) << "the window never showed \"" << prompt << "\"";
    if (keys) window->press(keys);
  }
  if (scene.typedAhead) {
    std::this_thread::sleep_for(1500ms);  // well into the demonstration's pauses
    window->press(scene.typedAhead);
  }
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(window->running()) << window->errorsWritten();

  const Clock::time_point asked = Clock::now();
  quit.ask(*window);
  const std::optional<int> status = window->exitStatus(2000ms);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
  ASSERT_TRUE(status) << "still running 2 s after the request";
  EXPECT_LE(took, 500ms);
  EXPECT_EQ(*status, 0) << window->errorsWritten();
}

INSTANTIATE_TEST_SUITE_P(Suite, QuitAnywhere,
                         ::testing::Combine(::testing::ValuesIn(scenes), ::testing::ValuesIn(quits)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace suite::testing
