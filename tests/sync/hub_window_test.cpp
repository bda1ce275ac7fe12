// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its class hub: joined from the command line, it sends each
// game to the hub once the record has it, and it quits at once while the hub
// it syncs with takes the request and never answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>

#include "record/record_file.h"
#include "sync/hub_client.h"
#include "sync/hub_status.h"
#include "sync/membership.h"
#include "tests/e2e/pivolen_game.h"
#include "tests/e2e/record_window.h"
#include "tests/e2e/suite_window.h"
#include "tests/record/record_folder.h"
#include "tests/sync/class_hub.h"
#include "tests/sync/silent_hub.h"

namespace suite::testing {
namespace {

using Clock = std::chrono::steady_clock;

class HubWindow : public WindowWithDataHome {
 protected:
  std::unique_ptr<SuiteWindow> open(const std::string& program, const std::vector<std::string>& arguments = {}) {
    std::string why;
    auto window = SuiteWindow::open(std::string(SUITE_PROGRAM_DIR) + "/" + program, why, arguments,
                                    {{"XDG_DATA_HOME", dataHome_.string()}});
    EXPECT_TRUE(window) << why;
    return window;
  }
};

TEST_F(HubWindow, JoinsAndSendsEachGameOnceTheRecordHasIt) {
  std::string why;
  const auto hub = ClassHub::start(why);
  if (!hub) GTEST_SKIP() << why;
  const auto window = open("pivolen", {"--hub", hub->url(), "--join", hub->joinCode()});
  if (!window) return;
  playToTheLastBanner(*window);
  if (HasFatalFailure()) return;
  window->press("space");
  waitForText(*window, "That's 100%.");
  std::string games;
  for (const auto until = Clock::now() + promptPatience; Clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
    games = hub->exportedGames();
    if (games.find(",Anne,lee,") != std::string::npos) break;
  }
  EXPECT_NE(games.find(",Anne,lee,"), std::string::npos) << "the hub holds: " << games;
  EXPECT_EQ(std::count(games.begin(), games.end(), '\n'), 2) << games;
  const Ending ending = window->askToEnd([&] { window->pressCloseButton(); });
  EXPECT_EQ(ending.fault(), "");
  EXPECT_NE(hubStatusText(recordFile())->find("waiting: 0\n"), std::string::npos);
}

TEST_F(HubWindow, QuitsAtOnceWhileTheHubTakesTheRequestAndNeverAnswers) {
  SilentHub hub;
  // A game waits, and the device has joined the silent hub's class.
  ASSERT_TRUE(keepInRecord(recordFile(), sampleGame(), 1700000000));
  const Outcome<RecordDevice> device = recordDevice(recordFile());
  ASSERT_TRUE(device) << device.problem();
  ASSERT_TRUE(saveMembership(membershipFile(recordFile()),
                             {hub.url(), "", 7, "Class 2B", std::string(64, 'a'), device->id, std::nullopt, ""}));

  const auto window = open("quorix");
  if (!window) return;
  ASSERT_TRUE(hub.requestArrived(promptPatience)) << "the window's start sent the hub nothing";
  const Clock::time_point asked = Clock::now();
  const Ending ending = window->askToEnd([&] { window->pressCloseButton(); });
  EXPECT_EQ(ending.fault(), "");
  // Its shape, not its speed: the window did not sit out the request's own
  // deadline (a quit takes a fraction of a second; a third of it is generous).
  EXPECT_LT(Clock::now() - asked, hubRequestDeadline / 3) << "the quit waited for the hub";
  EXPECT_TRUE(hub.connectionClosed(promptPatience)) << "the request was left open";
  const Outcome<std::string> status = hubStatusText(recordFile());
  ASSERT_TRUE(status) << status.problem();
  EXPECT_NE(status->find("waiting: 1\n"), std::string::npos) << *status;
  EXPECT_NE(status->find("last sync: never\n"), std::string::npos) << *status;
}

}  // namespace
}  // namespace suite::testing
