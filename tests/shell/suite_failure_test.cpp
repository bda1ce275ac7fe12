// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever a program throws that is no signal of the suite's own, the suite
// ends on an error screen with the reason on standard error and the outcome
// `failed`, and never aborts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/screen_text.h"
#include "programs/suite.h"
#include "tests/shell/lesson_run.h"

namespace suite::testing {
namespace {

// A platform that fails once, at the first look at the keyboard after some
// keys were read, with what the test gives it to throw.
class FailingPlatform : public HeadlessPlatform {
 public:
  FailingPlatform(std::string script, std::function<void()> fail)
      : HeadlessPlatform(HeadlessOptions{.keys = keys(script), .directory = SUITE_DATA_DIR}), fail_(std::move(fail)) {}
  std::vector<InputEvent> takeEvents() override {
    if (fail_ && scriptUsedUp()) std::exchange(fail_, nullptr)();
    return HeadlessPlatform::takeEvents();
  }

 private:
  std::function<void()> fail_;
};

std::string screen(const HeadlessPlatform& platform) {
  std::string text;
  for (const std::string& line : screenText(platform.lastFrame())) text += line + "\n";
  return text;
}

TEST(SuiteFailure, AnyErrorEndsOnTheErrorScreenWithTheReason) {
  const struct {
    const char* name;
    const char* program;
    std::function<void()> fail;
    std::string reason;
  } cases[] = {
      {"a standard exception", "pivolen", [] { throw std::runtime_error("the disk is gone"); }, "the disk is gone"},
      {"anything else", "tamsik", [] { throw 42; }, "unknown error"},
      // The menu plays no game, so nothing there catches an abandoned one.
      {"a signal nothing caught", "quorix", [] { throw GameAbandoned{}; }, "a signal went astray"},
  };
  for (const auto& c : cases) {
    FailingPlatform platform("n", c.fail);
    ::testing::internal::CaptureStderr();
    const RunOutcome outcome = runSuite(platform, c.program);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(outcome, RunOutcome::failed) << c.name;
    EXPECT_NE(written.find(c.program), std::string::npos) << c.name << ": " << written;
    EXPECT_NE(written.find(c.reason), std::string::npos) << c.name << ": " << written;
    EXPECT_EQ(platform.lastMode(), DisplayMode::text) << c.name;
    EXPECT_NE(screen(platform).find("Press any key to close."), std::string::npos) << c.name;
    EXPECT_EQ(platform.log().back().event, "end") << c.name;
  }
}

// On a screen with no keyboard the message is closed by a tap on the picture:
// the key after the tap is never read.
TEST(SuiteFailure, TheErrorScreenClosesAtATapAsAtAKey) {
  for (const char* script : {"{wait 1}{tap 12}x", "{wait 1}{tap 24 2}x", "{wait 1}xy"}) {
    HeadlessPlatform platform(HeadlessOptions{.keys = keys(script), .directory = SUITE_DATA_DIR});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runSuite(platform, "nosuch"), RunOutcome::failed) << script;
    ::testing::internal::GetCapturedStderr();
    EXPECT_NE(screen(platform).find("Press any key to close."), std::string::npos) << script;
    EXPECT_FALSE(platform.scriptUsedUp()) << script << ": the closing tap or key was not the first thing read";
  }
}

}  // namespace
}  // namespace suite::testing
