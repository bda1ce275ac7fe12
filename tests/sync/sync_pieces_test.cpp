// SPDX-License-Identifier: GPL-3.0-or-later
// The device's side of the class hub that needs no hub: the hub's address,
// the backoff, the membership file and the outbox it makes of the record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "record/record_file.h"
#include "sync/backoff.h"
#include "sync/hub_status.h"
#include "sync/hub_url.h"
#include "sync/membership.h"
#include "sync/outbox.h"
#include "tests/record/record_folder.h"

namespace suite {
namespace {

using testing::RecordFolder;
using testing::sampleGame;

TEST(HubUrlTest, TakesAHubsAddressAndNothingElse) {
  const struct {
    const char* text;
    bool https;
    const char* host;
    const char* port;
    const char* path;
    const char* kept;
  } good[] = {
      {"http://hub.school", false, "hub.school", "80", "", "http://hub.school"},
      {"https://10.0.0.5:8443/", true, "10.0.0.5", "8443", "", "https://10.0.0.5:8443"},
      {"http://127.0.0.1:8080/school/hub//", false, "127.0.0.1", "8080", "/school/hub",
       "http://127.0.0.1:8080/school/hub"},
      {"https://[::1]:9443", true, "::1", "9443", "", "https://[::1]:9443"},
  };
  for (const auto& c : good) {
    const Outcome<HubUrl> url = parseHubUrl(c.text);
    ASSERT_TRUE(url) << c.text << ": " << url.problem();
    EXPECT_EQ(url->https, c.https) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->path, c.path) << c.text;
    EXPECT_EQ(url->text, c.kept) << c.text;
  }
  EXPECT_EQ(hostHeader(*parseHubUrl("https://[::1]:443")), "[::1]");
  EXPECT_EQ(hostHeader(*parseHubUrl("http://hub:8080")), "hub:8080");

  const struct {
    const char* text;
    const char* said;
  } bad[] = {
      {"hub.school:8080", "must begin with http:// or https://"},
      {"ftp://hub", "must begin with http:// or https://"},
      {"http://", "names no host"},
      {"http://:8080", "names no host"},
      {"http://ann:secret@hub", "holds a user name"},
      {"http://hub:0", "no number from 1 to 65535"},
      {"http://hub:65536", "no number from 1 to 65535"},
      {"http://hub:80x", "no number from 1 to 65535"},
      {"http://hub/?x=1", "query or a fragment"},
      {"http://[::1", "closing ']'"},
      {"http://hub name", "names no host"},
  };
  for (const auto& c : bad) {
    const Outcome<HubUrl> url = parseHubUrl(c.text);
    ASSERT_FALSE(url) << c.text;
    EXPECT_NE(url.problem().find(c.said), std::string::npos) << c.text << ": " << url.problem();
  }
}

TEST(BackoffTest, GrowsWithEachFailureUpToItsCeilingAndHeedsTheHub) {
  using std::chrono::milliseconds;
  using std::chrono::seconds;
  std::mt19937_64 random(7);
  const struct {
    int failures;
    milliseconds ceiling;
  } cases[] = {{1, seconds(1)},   {2, seconds(2)},    {4, seconds(8)},
               {9, seconds(256)}, {10, seconds(300)}, {1000, seconds(300)}};
  for (const auto& c : cases) {
    milliseconds lowest = milliseconds::max(), highest = milliseconds::zero();
    for (int draw = 0; draw < 2000; ++draw) {
      const milliseconds delay = retryDelay(c.failures, std::nullopt, random);
      lowest = std::min(lowest, delay);
      highest = std::max(highest, delay);
    }
    EXPECT_GE(lowest, shortestRetry) << c.failures;
    EXPECT_LE(highest, c.ceiling) << c.failures;
    // Full jitter: the draws spread over the whole range, not bunched at its top.
    if (c.ceiling > seconds(2)) {
      EXPECT_LT(lowest, c.ceiling / 4) << c.failures;
      EXPECT_GT(highest, c.ceiling * 3 / 4) << c.failures;
    }
  }
  EXPECT_GE(retryDelay(1, seconds(30), random), seconds(30));
  EXPECT_EQ(retryDelay(1, seconds(100000), random), longestRetry);
}

Membership sampleMembership(std::string device) {
  return {"http://127.0.0.1:8080", "", 7, "Class 2B", std::string(64, 'a'), std::move(device), std::nullopt, ""};
}

TEST(MembershipTest, IsAFileOfItsOwnBesideTheRecordForItsUserOnly) {
  const RecordFolder folder;
  const std::string record = folder.file();
  const std::string file = membershipFile(record);
  EXPECT_EQ(file, folder.file("results-hub.sqlite3"));
  ASSERT_TRUE(readMembership(file));
  EXPECT_FALSE(readMembership(file)->has_value());
  EXPECT_FALSE(std::filesystem::exists(file)) << "reading made the file";
  EXPECT_FALSE(hasJoinedClass(record));

  ASSERT_TRUE(saveMembership(file, sampleMembership("0123456789abcdef0123456789abcdef")));
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_TRUE(hasJoinedClass(record));
  const auto read = readMembership(file);
  ASSERT_TRUE(read && read->has_value()) << read.problem();
  EXPECT_EQ((*read)->className, "Class 2B");
  EXPECT_EQ((*read)->token, std::string(64, 'a'));
  EXPECT_FALSE((*read)->lastSync);

  ASSERT_TRUE(markAcknowledged(file, {1, 2}, std::nullopt));
  ASSERT_TRUE(noteRefusal(file, "this device was removed from the class"));
  ASSERT_TRUE(markAcknowledged(file, {2, 3}, 1700000000));
  EXPECT_EQ(*acknowledgedGames(file), (std::set<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(*(*readMembership(file))->lastSync, 1700000000);
  EXPECT_EQ((*readMembership(file))->problem, "") << "a good sync ends the refusal";

  // A new join's acknowledgements start again: the old ones were another class's.
  ASSERT_TRUE(saveMembership(file, sampleMembership("0123456789abcdef0123456789abcdef")));
  EXPECT_TRUE(acknowledgedGames(file)->empty());
}

TEST(OutboxTest, HoldsTheRecordsGamesTheHubHasNotAcknowledged) {
  const RecordFolder folder;
  const std::string record = folder.file();
  ASSERT_TRUE(readOutbox(record));
  EXPECT_FALSE(readOutbox(record)->has_value()) << "no class joined, no outbox";

  const Outcome<RecordDevice> device = recordDevice(record);
  ASSERT_TRUE(device) << device.problem();
  EXPECT_EQ(device->id.size(), 32u);
  EXPECT_EQ(recordDevice(record)->id, device->id) << "the id is made once";
  ASSERT_TRUE(saveMembership(membershipFile(record), sampleMembership(device->id)));
  for (const char* name : {"Anne", "Ben", "Cleo"}) ASSERT_TRUE(keepInRecord(record, sampleGame(name), 1700000000));
  ASSERT_TRUE(markAcknowledged(membershipFile(record), {2}, std::nullopt));

  const auto outbox = readOutbox(record);
  ASSERT_TRUE(outbox && outbox->has_value()) << outbox.problem();
  ASSERT_EQ((*outbox)->waiting.size(), 2u);
  EXPECT_EQ((*outbox)->waiting[0].game.firstName, "Anne");
  EXPECT_EQ((*outbox)->waiting[1].game.firstName, "Cleo");
  EXPECT_EQ((*outbox)->waiting[1].problems.size(), 2u) << "each game goes with its problems";
  EXPECT_TRUE((*outbox)->forgotten.empty());
  const Outcome<std::string> status = hubStatusText(record);
  ASSERT_TRUE(status) << status.problem();
  EXPECT_NE(status->find("class: Class 2B (7)\n"), std::string::npos) << *status;
  EXPECT_NE(status->find("last sync: never\n"), std::string::npos) << *status;
  EXPECT_NE(status->find("waiting: 2\n"), std::string::npos) << *status;

  // Forgotten: the record starts again as a new device, numbered from 1,
  // so game 2 acknowledged says nothing about the new game 2.
  ASSERT_TRUE(forgetRecord(record));
  ASSERT_TRUE(keepInRecord(record, sampleGame("Dan"), 1700000000));
  ASSERT_TRUE(keepInRecord(record, sampleGame("Eve"), 1700000000));
  const auto after = readOutbox(record);
  ASSERT_TRUE(after && after->has_value()) << after.problem();
  EXPECT_EQ((*after)->waiting.size(), 2u);
  EXPECT_NE((*after)->forgotten.find("join the class again"), std::string::npos) << (*after)->forgotten;
  EXPECT_NE(hubStatusText(record)->find("problem: the record was forgotten"), std::string::npos);
}

}  // namespace
}  // namespace suite
