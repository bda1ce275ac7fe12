// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's store, the same on SQLite and on PostgreSQL: its schema made and
// kept, games kept once, classes' secrets, and the class read back as the
// record's own CSVs.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "hub/postgresql_connection.h"
#include "hub/schema.h"
#include "hub/sqlite_connection.h"
#include "record/record_formats.h"
#include "tests/hub/hub_shapes.h"
#include "tests/hub/hub_store_fixture.h"

namespace suite::testing {
namespace {

using hub::ClassMade;
using hub::DeviceAccess;
using hub::Joined;

// The tests below run once on each engine with the same expectations, against the store that the
// fixture opens. Most follow one path: addClass gives a join code, join trades it for a device's
// token, access turns the token into the DeviceAccess that keepGames asks for, and games reads the
// class back. What the store says is checked against the CSVs of the games sent or, through
// connect, against the tables themselves. Times are arguments counted from this Monday, so a
// code's expiry is tested without waiting.
constexpr std::time_t monday = 1'799'049'600;  // 2027-01-04T08:00:00Z, a Monday
constexpr std::time_t day = 24 * 60 * 60;

// The helpers that return a value use EXPECT, since ASSERT works only in functions returning void.
// On failure they hand back an empty value, so the test goes on without reading a failed Outcome.
class StoreTest : public HubStoreTest {
 protected:
  // A connection of the engine's own beside the store, to look in or to break things.
  std::unique_ptr<hub::SqlConnection> connect() const {
    // SQLite is opened by path, so the seven characters of "sqlite:" are cut off; PostgreSQL takes
    // the whole URL. The connection follows url_, so a test that changes url_ looks into the other
    // database.
    return GetParam() == Engine::sqlite ? hub::openSqlite(url_.substr(7)) : hub::openPostgresql(url_);
  }

  ClassMade addClass(const std::string& name = "Class 2B") {
    Outcome<ClassMade> made = store_->addClass(name, monday);
    EXPECT_TRUE(made) << made.problem();
    return made ? *made : ClassMade{};
  }

  Joined join(const ClassMade& made, const std::string& device, std::time_t now = monday) {
    Outcome<Joined> joined = store_->join(made.joinCode, device, "Tablet 3", now);
    EXPECT_TRUE(joined) << joined.problem();
    return joined ? *joined : Joined{};
  }

  DeviceAccess access(const Joined& joined) {
    const std::optional<DeviceAccess> found = store_->deviceByToken(joined.token);
    EXPECT_TRUE(found);
    return found.value_or(DeviceAccess{});
  }

  std::vector<KeptGame> games(std::int64_t classId) {
    Outcome<std::vector<KeptGame>> read = store_->classGames(classId);
    EXPECT_TRUE(read) << read.problem();
    return read ? *read : std::vector<KeptGame>{};
  }
};

TEST_P(StoreTest, IsMadeFromNothingAndKeepsWhatItHoldsWhenOpenedAgain) {
  const ClassMade made = addClass();
  const Joined joined = join(made, deviceA);
  store_->keepGames(access(joined), {sampleGame(deviceA, 1)}, monday);
  // The first store is closed before the second opens, so what is found below can only have come
  // from the database.
  store_.reset();

  store_ = open();
  ASSERT_TRUE(store_);
  const std::vector<hub::ClassSummary> classes = store_->classes();
  ASSERT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0].name, "Class 2B");
  EXPECT_EQ(classes[0].devices, 1);
  EXPECT_EQ(classes[0].games, 1);
  EXPECT_EQ(games(made.id).size(), 1u);
  EXPECT_TRUE(store_->deviceByToken(joined.token));
  const std::vector<hub::SqlRow> version = connect()->run("SELECT version FROM schema_version");
  ASSERT_EQ(version.size(), 1u);
  EXPECT_EQ(version[0][0], std::to_string(hub::storeSchemaVersion()));
}

TEST_P(StoreTest, HubsOpeningANewStoreAtOnceMigrateItOnce) {
  store_.reset();
  // A store of its own, not yet made, that four hubs open at the same moment.
  std::string fresh = url_;
  if (GetParam() == Engine::sqlite) {
    fresh = "sqlite:" + folder_.file("fresh.sqlite3");
  } else {
    std::string why;
    ASSERT_TRUE(cluster_->createDatabase("fresh", why)) << why;
    fresh = cluster_->url("fresh");
  }
  // One slot for each thread, all made before the first thread starts, so the references stay
  // valid and no two threads write to the same string. The slots are checked after the joins.
  std::vector<std::string> problems(4);
  std::vector<std::thread> hubs;
  for (std::string& problem : problems)
    hubs.emplace_back([&fresh, &problem] {
      const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(fresh);
      problem = opened ? "" : opened.problem();
    });
  for (std::thread& hub : hubs) hub.join();
  for (const std::string& problem : problems) EXPECT_EQ(problem, "");
  // connect() reads url_, so it has to name the fresh store first. A single row shows that the
  // four openings did not each record a version.
  url_ = fresh;
  EXPECT_EQ(connect()->run("SELECT version FROM schema_version").size(), 1u);
}

TEST_P(StoreTest, RefusesAStoreOfANewerHub) {
  // 99 stands in for a schema later than this hub's own. Opening must fail with a problem and not
  // try to work with tables it does not know.
  connect()->run("UPDATE schema_version SET version = 99");
  const Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(url_);
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.problem().find("newer version of the hub"), std::string::npos) << opened.problem();
}

TEST_P(StoreTest, KeepsAGamePostedTwiceOnceAndSaysItHoldsIt) {
  const ClassMade made = addClass();
  const DeviceAccess device = access(join(made, deviceA));
  const std::vector<KeptGame> batch = {sampleGame(deviceA, 1), sampleGame(deviceA, 2)};
  EXPECT_EQ(store_->keepGames(device, batch, monday), (std::vector<std::int64_t>{1, 2}));
  // Sent again, as a device does when the answer was lost, with a game sent twice in it and a new one.
  KeptGame changed = sampleGame(deviceA, 1, "Changed");
  // Three games go in and two numbers come out. Game 1 is named once though sent twice, and named
  // although it was held before, so the device learns that it has arrived.
  EXPECT_EQ(store_->keepGames(device, {changed, sampleGame(deviceA, 3), changed}, monday + 60),
            (std::vector<std::int64_t>{1, 3}));
  const std::vector<KeptGame> held = games(made.id);
  ASSERT_EQ(held.size(), 3u);
  EXPECT_EQ(held[0].game.firstName, "Anne") << "a game already held is left as it is";
  // Three problems, not six or nine: a repeated game must not add its problems again beside those
  // already held.
  EXPECT_EQ(held[0].problems.size(), 3u);
}

TEST_P(StoreTest, KeepsTheSameGamesSentAtOnceOnce) {
  const ClassMade made = addClass();
  const DeviceAccess device = access(join(made, deviceA));
  std::vector<KeptGame> batch;
  for (std::int64_t number = 1; number <= 10; ++number) batch.push_back(sampleGame(deviceA, number));
  // A device's retry beside its first try, and the same batch through another hub, each in its own order.
  std::vector<std::vector<KeptGame>> sent(4, batch);
  // Opposite orders make the transactions meet the same games from both ends, where locks taken in
  // the order sent could deadlock. The rotation below starts at game 5 and ends with game 4.
  std::reverse(sent[1].begin(), sent[1].end());
  std::rotate(sent[2].begin(), sent[2].begin() + 4, sent[2].end());
  std::vector<std::unique_ptr<hub::Store>> hubs;
  // Senders 1 and 3 get a store of their own, like other hubs, while 0 and 2 share store_. The
  // test thus covers both one store used by two threads and several stores on one database.
  for (std::size_t i = 0; i < sent.size(); ++i) hubs.push_back(i % 2 ? open() : nullptr);
  std::vector<std::string> problems(sent.size());
  std::vector<std::thread> senders;
  for (std::size_t i = 0; i < sent.size(); ++i)
    senders.emplace_back([&, i] {
      hub::Store& store = hubs[i] ? *hubs[i] : *store_;
      // An exception that left the thread would end the whole program, so it is turned into text
      // for the main thread to check.
      try {
        std::vector<std::int64_t> held = store.keepGames(device, sent[i], monday);
        // The four batches differ in order, so the answers are sorted before they are compared; a
        // missing or doubled number would still show.
        std::sort(held.begin(), held.end());
        if (held != std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) problems[i] = "not every game held";
      } catch (const std::exception& failure) {
        problems[i] = failure.what();
      }
    });
  for (std::thread& sender : senders) sender.join();
  for (const std::string& problem : problems) EXPECT_EQ(problem, "");
  const std::vector<KeptGame> held = games(made.id);
  // The batch was built in number order, which is the order the class is read back in. A game kept
  // twice would add a line here, and its problems would add lines below.
  EXPECT_EQ(recordCsv(held), recordCsv(batch));
  EXPECT_EQ(problemsCsv(held), problemsCsv(batch));
}

TEST_P(StoreTest, HoldsOnlyTheTokensDevicesGamesWithANumber) {
  const ClassMade made = addClass();
  const DeviceAccess device = access(join(made, deviceA));
  KeptGame unnumbered = sampleGame(deviceA, 5);
  unnumbered.number.reset();
  // Game 4 names another device than the token's, and the second game has no number to be known by
  // if it is sent again. Both are passed over without failing the batch, so the answer is 6 alone.
  EXPECT_EQ(store_->keepGames(device, {sampleGame(deviceB, 4), unnumbered, sampleGame(deviceA, 6)}, monday),
            (std::vector<std::int64_t>{6}));
  EXPECT_EQ(games(made.id).size(), 1u);
}

TEST_P(StoreTest, KeepsABatchInOneTransaction) {
  const ClassMade made = addClass();
  const DeviceAccess device = access(join(made, deviceA));
  // The database refuses the batch's last problem.
  const std::vector<std::string> refusal =
      GetParam() == Engine::sqlite
          ? std::vector<std::string>{"CREATE TRIGGER refuse BEFORE INSERT ON problems WHEN NEW.numbers = 'refused'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END"}
          : std::vector<std::string>{
                "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.numbers = 'refused' THEN"
                " RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql",
                "CREATE TRIGGER refuse BEFORE INSERT ON problems FOR EACH ROW EXECUTE FUNCTION refuse()"};
  // The trigger is set through a connection beside the store, so the failure comes from the
  // database in the middle of the store's own transaction.
  const std::unique_ptr<hub::SqlConnection> db = connect();
  for (const std::string& statement : refusal) db->run(statement);
  std::vector<KeptGame> batch = {sampleGame(deviceA, 1), sampleGame(deviceA, 2)};
  // The refused row is the last one: in the batch's order, game 1 with its three problems and two
  // problems of game 2 come before it, and all of them have to be undone.
  batch.back().problems.back().numbers = "refused";
  EXPECT_ANY_THROW(store_->keepGames(device, batch, monday));
  EXPECT_TRUE(games(made.id).empty());
  // Read straight from the table, because problem rows left without their game might not show in
  // classGames.
  EXPECT_TRUE(db->run("SELECT device FROM problems").empty());
  const Outcome<std::vector<hub::DeviceSummary>> devices = store_->devices(made.id);
  ASSERT_TRUE(devices && devices->size() == 1);
  EXPECT_EQ(devices->front().lastSync, "") << "nothing of the batch stays, not even its time";
}

TEST_P(StoreTest, JoinsWithTheCodeAsTypedWhileItIsOpen) {
  const ClassMade made = addClass();
  ASSERT_TRUE(shapedAsJoinCode(made.joinCode)) << made.joinCode;
  std::string lower = made.joinCode;
  // The character is taken as unsigned because std::tolower is undefined for negative values,
  // which a plain char can have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The code without the dash at index 4, eight characters, to be cut up anew below.
  const std::string bare = made.joinCode.substr(0, 4) + made.joinCode.substr(5);
  // With the code ABCD-EFGH the third case is " AB CDEFGH " and the fourth "AB-CDE--FGH": letter
  // case, spaces and dashes do not count. The last case is the final second of the seven days a
  // code stays open.
  const struct {
    std::string typed;
    std::time_t at;
  } cases[] = {
      {made.joinCode, monday},
      {lower, monday + 1},
      {" " + bare.substr(0, 2) + " " + bare.substr(2) + " ", monday + 2},
      {bare.substr(0, 2) + "-" + bare.substr(2, 3) + "--" + bare.substr(5), monday + 3},
      {made.joinCode, monday + 7 * day - 1},
  };
  // The same device joins five times over; having joined before is no reason to refuse it.
  for (const auto& c : cases) {
    const Outcome<Joined> joined = store_->join(c.typed, deviceA, "Tablet 3", c.at);
    ASSERT_TRUE(joined) << c.typed << ": " << joined.problem();
    EXPECT_EQ(joined->classId, made.id);
    EXPECT_EQ(joined->className, "Class 2B");
  }
}

TEST_P(StoreTest, RefusesACodeMistypedExpiredClosedOrRenewedAllAlike) {
  const ClassMade made = addClass();
  const ClassMade other = addClass("Class 3A");
  // This code has the right form but was not given out here. Its message is the measure for the
  // others, so that a refusal does not reveal whether a code ever existed.
  const Outcome<Joined> wrong = store_->join("ABCD-EFGH", deviceA, "", monday);
  ASSERT_FALSE(wrong);
  // ASSERT_FALSE leaves only this lambda, so the cases after a failed one still run.
  const auto refusedAlike = [&](const std::string& code, std::time_t at, const std::string& what) {
    const Outcome<Joined> joined = store_->join(code, deviceA, "", at);
    ASSERT_FALSE(joined) << what;
    EXPECT_EQ(joined.problem(), wrong.problem()) << what;
  };
  // Exactly seven days is already too late, while one second less still opens: the end of the week
  // is not part of it.
  refusedAlike(made.joinCode, monday + 7 * day, "a week old");
  refusedAlike(made.joinCode + "A", monday, "a character more");
  // None of these characters occurs in a join code. They are refused and not read as the letters
  // or digits they resemble.
  refusedAlike("I0L1-O0I1", monday, "look-alikes");
  refusedAlike("", monday, "nothing typed");

  const Outcome<std::string> renewed = store_->newJoinCode(made.id, monday + day);
  ASSERT_TRUE(renewed) << renewed.problem();
  // A new code ends the old one at once: after one day, the old code would otherwise have had six
  // days left.
  refusedAlike(made.joinCode, monday + day, "the code a new one ended");
  EXPECT_TRUE(store_->join(*renewed, deviceA, "", monday + day)) << "the new one opens";
  EXPECT_TRUE(store_->join(other.joinCode, deviceB, "", monday)) << "another class's code stays open";

  ASSERT_TRUE(store_->closeJoin(made.id));
  refusedAlike(*renewed, monday + day, "a closed code");
  const std::vector<hub::ClassSummary> classes = store_->classes();
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].joinCodeExpires, "");

  EXPECT_FALSE(store_->newJoinCode(99, monday));
  EXPECT_FALSE(store_->closeJoin(99));
}

TEST_P(StoreTest, GivesEachTokenOnlyItsOwnClass) {
  const ClassMade a = addClass("A"), b = addClass("B");
  const Joined inA = join(a, deviceA), inB = join(b, deviceB);
  EXPECT_NE(inA.token, inB.token);
  EXPECT_EQ(access(inA).classId, a.id);
  EXPECT_EQ(access(inA).device, deviceA);
  EXPECT_EQ(access(inB).classId, b.id);
  store_->keepGames(access(inA), {sampleGame(deviceA, 1)}, monday);
  EXPECT_EQ(games(a.id).size(), 1u);
  EXPECT_TRUE(games(b.id).empty());

  EXPECT_TRUE(store_->readTokenOpens(a.id, a.readToken));
  // A read token opens its own class and no other, and below, a device's token does not serve as a
  // read token even for the class it belongs to.
  EXPECT_FALSE(store_->readTokenOpens(b.id, a.readToken));
  EXPECT_FALSE(store_->readTokenOpens(a.id, inA.token)) << "a device's token reads nothing";
  // Nothing, a real read token short of its first character, letters that are not hex, and a
  // string of the right form: none of them may find a device.
  for (const std::string& token : {std::string(), a.readToken.substr(1), std::string(64, 'z'), std::string(64, '0')})
    EXPECT_FALSE(store_->deviceByToken(token)) << token;
}

TEST_P(StoreTest, RevokedDevicesAreKnownAndHeldToNothing) {
  const ClassMade made = addClass();
  const Joined joined = join(made, deviceA);
  const DeviceAccess device = access(joined);
  store_->keepGames(device, {sampleGame(deviceA, 1)}, monday + 60);
  ASSERT_TRUE(store_->revokeDevice(made.id, deviceA));

  const std::optional<DeviceAccess> revoked = store_->deviceByToken(joined.token);
  // A revoked token is still found, marked as revoked, so that a caller can tell such a device
  // from one that was never let in.
  ASSERT_TRUE(revoked);
  EXPECT_TRUE(revoked->revoked);
  // This DeviceAccess was fetched before the device was revoked and still says it is not. The
  // store has to look at its own current state, not at what the caller holds.
  EXPECT_TRUE(store_->keepGames(device, {sampleGame(deviceA, 2)}, monday + 120).empty());
  const Outcome<std::vector<hub::DeviceSummary>> devices = store_->devices(made.id);
  ASSERT_TRUE(devices && devices->size() == 1);
  EXPECT_TRUE(devices->front().revoked);
  EXPECT_EQ(devices->front().games, 1);
  EXPECT_EQ(devices->front().name, "Tablet 3");
  // The time of the batch that was kept, 60 seconds after 08:00:00. The one refused at 120 seconds
  // must not move it.
  EXPECT_EQ(devices->front().lastSync, "2027-01-04T08:01:00Z");
  // The class counts only devices that are not revoked, while devices() goes on listing this one
  // with its game.
  EXPECT_EQ(store_->classes().front().devices, 0);

  EXPECT_FALSE(store_->revokeDevice(made.id, deviceB));
  EXPECT_FALSE(store_->revokeDevice(99, deviceA));
  EXPECT_FALSE(store_->devices(99));
  // Let in again with the class's code: a new token, and the old one ends.
  const Joined again = join(made, deviceA);
  EXPECT_FALSE(access(again).revoked);
  EXPECT_FALSE(store_->deviceByToken(joined.token));
}

TEST_P(StoreTest, ExportsTheClassAsTheRecordsOwnCsvs) {
  const ClassMade made = addClass();
  const DeviceAccess a = access(join(made, deviceA)), b = access(join(made, deviceB));
  std::vector<KeptGame> played;
  // The numbers are out of order and differ in length, so an order by text, with 12 before 3 or 10
  // before 2, would fail against the sorted list below.
  for (std::int64_t number : {12, 3, 7}) played.push_back(sampleGame(deviceB, number, "Ben", 4));
  for (std::int64_t number : {1, 2, 10}) played.push_back(sampleGame(deviceA, number, "Zoë", 2));
  // A game without problems must still have its line in the record while adding none to the
  // problems.
  played.push_back(sampleGame(deviceA, 11, "None", 0));
  // The first three games are device B's and the rest device A's. They go in separate calls
  // because keepGames takes only games of the device whose access it is given.
  store_->keepGames(b, {played.begin(), played.begin() + 3}, monday);
  store_->keepGames(a, {played.begin() + 3, played.end()}, monday);

  // The record's order on each device: device, then game.
  std::sort(played.begin(), played.end(), [](const KeptGame& x, const KeptGame& y) {
    return std::tie(x.device, *x.number) < std::tie(y.device, *y.number);
  });
  const std::vector<KeptGame> held = games(made.id);
  EXPECT_EQ(recordCsv(held), recordCsv(played));
  EXPECT_EQ(problemsCsv(held), problemsCsv(played));
}

TEST_P(StoreTest, KeepsHostileTextAsText) {
  // Texts that would do harm if pasted into a statement or a format: a closing quote with SQL,
  // parameter marks of several kinds, control characters, characters of more than one byte, printf
  // marks and a spreadsheet formula.
  const std::vector<std::string> hostile = {
      "Robert'); DROP TABLE classes;--", "\"quoted\" $1 ?1 :name @x", "line\nend\r\ttab", "Zoë 😀 Ñ", "%s%n%%",
      "=HYPERLINK(\"http://x\")"};
  for (const std::string& text : hostile) {
    const Outcome<ClassMade> made = store_->addClass(text, monday);
    ASSERT_TRUE(made) << text;
    const Outcome<Joined> joined = store_->join(made->joinCode, deviceA, text, monday);
    ASSERT_TRUE(joined) << text;
    EXPECT_EQ(joined->className, text);
    // The class's id serves as the game's number, so the one device sends a different game in each
    // round.
    KeptGame game = sampleGame(deviceA, made->id, text);
    game.child = text;
    game.deviceName = text;
    game.problems[0].typed = text;
    store_->keepGames(access(*joined), {game}, monday);
    const std::vector<KeptGame> held = games(made->id);
    ASSERT_EQ(held.size(), 1u);
    // Both sides pass through the same CSV writer, so its quoting cancels out and a difference
    // comes from what the store gave back.
    EXPECT_EQ(recordCsv(held), recordCsv({game}));
    EXPECT_EQ(problemsCsv(held), problemsCsv({game}));
  }
  const std::vector<hub::ClassSummary> classes = store_->classes();
  ASSERT_EQ(classes.size(), hostile.size());
  // The classes come back in the order they were added. These names are not in alphabetical order,
  // so a list sorted by name would fail.
  for (std::size_t i = 0; i < hostile.size(); ++i) EXPECT_EQ(classes[i].name, hostile[i]);
  EXPECT_FALSE(store_->addClass("  ", monday)) << "a class needs a name";
  // The join code is a fresh one for an existing class, which leaves the device's id, not
  // hexadecimal, as the thing to refuse.
  EXPECT_FALSE(store_->join(store_->newJoinCode(classes[0].id, monday).valueOr(""), "not hex", "", monday));
}

// Without this line the TEST_P tests above would not run at all. engineName ends their names in
// SQLite or PostgreSQL instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::sqlite, Engine::postgresql), engineName);

}  // namespace
}  // namespace suite::testing
