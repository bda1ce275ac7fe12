// SPDX-License-Identifier: GPL-3.0-or-later
// The hub as a school runs it: the built program serving its SQLite store on a
// port of loopback, over real sockets. What a device sends is kept once; what
// a stranger sends is refused with a reason and the hub goes on; a slow or
// large request is cut off; SIGTERM lets the requests in flight finish.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "hub/server.h"
#include "record/game_json_reader.h"
#include "record/hub_protocol.h"
#include "record/record_formats.h"
#include "tests/hub/hub_exchange.h"
#include "tests/hub/hub_shapes.h"
#include "tests/record/record_folder.h"
#include "tests/support/hub_process.h"

namespace suite::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Far past what loopback takes on a busy machine: only a hub that never
// answers or never ends runs out of it.
constexpr auto patience = std::chrono::seconds(60);

const std::string deviceA = "0123456789abcdef0123456789abcdef", deviceB = "fedcba9876543210fedcba9876543210";

std::string joinBody(const std::string& code, const std::string& device, const std::string& name = "Tablet 3") {
  return json{{"version", 1}, {"code", code}, {"device", device}, {"device_name", name}}.dump();
}

std::string bearer(const std::string& token) { return "Authorization: Bearer " + token; }

// The hub on a store of the test's own, with a class made on it.
class HubServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    made_ = addClass(store(), "Class 2B");
    ASSERT_TRUE(made_.problem.empty()) << made_.problem;
  }

  HubStore store() const { return {"--database", "sqlite:" + folder_.file("hub.sqlite3")}; }

  // The hub's command line on the test's store, run to its end.
  CommandRun command(const std::vector<std::string>& arguments) const { return hubCommand(store(), arguments); }

  void start(const std::vector<std::string>& serveOptions = {}) {
    ASSERT_TRUE(hub_.start(store(), {}, serveOptions)) << hub_.errors();
  }

  Exchanged request(const std::string& method, const std::string& target, const std::string& body = {},
                    const std::vector<std::string>& headers = {}) {
    return askHub(hub_.address(), requestText(method, target, body, headers));
  }

  // The device's token, having joined the class.
  std::string join(const std::string& device) {
    const Exchanged joined = request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, device));
    EXPECT_EQ(joined.status, 200) << joined.body << joined.failure;
    return json::parse(joined.body, nullptr, false).value("token", "");
  }

  Exchanged post(const std::string& token, const std::string& body) {
    return request("POST", std::string(hub::gamesPath), body, {bearer(token)});
  }

  // The numbers the hub said it holds.
  static std::vector<std::int64_t> held(const Exchanged& answer) {
    const json body = json::parse(answer.body, nullptr, false);
    return body.is_object() && body.contains("held") ? body["held"].get<std::vector<std::int64_t>>()
                                                     : std::vector<std::int64_t>{};
  }

  json classGames(const std::string& token) {
    const Exchanged answer = request("GET", hub::classGamesPath(made_.id), {}, {bearer(token)});
    EXPECT_EQ(answer.status, 200) << answer.body << answer.failure;
    return json::parse(answer.body, nullptr, false);
  }

  // Every refusal is JSON with a reason an adult can read.
  static void expectRefusal(const Exchanged& answer, int status, const std::string& said) {
    EXPECT_EQ(answer.status, status) << answer.body << answer.failure;
    EXPECT_EQ(answer.header("content-type"), "application/json");
    const json body = json::parse(answer.body, nullptr, false);
    ASSERT_TRUE(body.is_object() && body.contains("error")) << answer.body;
    EXPECT_NE(body["error"].get<std::string>().find(said), std::string::npos) << answer.body;
  }

  void expectStillServing() {
    const Exchanged status = request("GET", std::string(hub::statusPath));
    EXPECT_EQ(status.status, 200) << status.failure;
    EXPECT_EQ(status.body, R"({"store":"ok","version":1})");
  }

  RecordFolder folder_;
  MadeClass made_;
  HubServer hub_;
};

TEST_F(HubServerTest, KeepsADevicesGamesAndGivesThemBackToTheClassesReader) {
  start();
  const Exchanged joined = request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, deviceA));
  ASSERT_EQ(joined.status, 200) << joined.body;
  const json answer = json::parse(joined.body);
  EXPECT_EQ(answer["version"], 1);
  EXPECT_EQ(answer["class"], made_.id);
  EXPECT_EQ(answer["class_name"], "Class 2B");
  EXPECT_TRUE(shapedAs(answer["token"], tokenShape)) << joined.body;
  EXPECT_EQ(joined.header("cache-control"), "no-store");

  const std::string token = answer["token"];
  const Exchanged posted = post(token, gamesBody(deviceA, {1, 2, 3}));
  EXPECT_EQ(posted.status, 200) << posted.body;
  EXPECT_EQ(held(posted), (std::vector<std::int64_t>{1, 2, 3}));

  const json read = classGames(made_.readToken);
  EXPECT_EQ(read["version"], 1);
  EXPECT_EQ(read["class"], made_.id);
  EXPECT_EQ(read["class_name"], "Class 2B");
  ASSERT_EQ(read["games"].size(), 3u) << read.dump();
  for (std::size_t i = 0; i < 3; ++i) {
    const Outcome<KeptGame> game = readGameJson(read["games"][i]);
    ASSERT_TRUE(game.ok()) << game.problem();
    // Every cell and every problem, with the device's name given at the join.
    EXPECT_EQ(gameJson(*game), gameJson(simulatedGame(deviceA, static_cast<std::int64_t>(i) + 1)));
  }
  expectStillServing();
}

TEST_F(HubServerTest, KeepsABatchSentTwiceOnce) {
  start();
  const std::string token = join(deviceA);
  const std::string batch = gamesBody(deviceA, {1, 2, 3});
  EXPECT_EQ(held(post(token, batch)), (std::vector<std::int64_t>{1, 2, 3}));
  // The answer lost on the way, the device sends the batch again, and more with it.
  EXPECT_EQ(held(post(token, batch)), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(held(post(token, gamesBody(deviceA, {3, 4}))), (std::vector<std::int64_t>{3, 4}));
  const json read = classGames(made_.readToken);
  std::vector<std::int64_t> numbers;
  for (const json& game : read["games"]) numbers.push_back(game["game"]);
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

TEST_F(HubServerTest, RefusesWhatNoDeviceSendsSayingWhyAndGoesOn) {
  start();
  const std::string token = join(deviceA);
  const std::string game = gameJson(simulatedGame(deviceA, 1));
  json wrongType = json::parse(game);
  wrongType["option"] = "3";
  KeptGame numberless = simulatedGame(deviceA, 1);
  numberless.number.reset();
  std::string tooMany = R"({"version":1,"games":[)";
  for (std::size_t i = 1; i <= hub::maxGamesPerBatch + 1; ++i) tooMany += (i > 1 ? "," : "") + game;
  tooMany += "]}";
  const struct {
    const char* what;
    std::string body;
    int status;
    const char* said;
  } cases[] = {
      {"not JSON", "{\"version\":1,", 400, "not JSON"},
      {"not UTF-8", "{\"version\":1,\"games\":[\"\xff\"]}", 400, "not JSON"},
      {"a list", "[1]", 400, "must be a JSON object"},
      {"unversioned", R"({"games":[]})", 400, "has no \"version\""},
      {"another version", R"({"version":2,"games":[]})", 400, "version 2"},
      {"version as text", R"({"version":"1","games":[]})", 400, "version \"1\""},
      {"games not a list", R"({"version":1,"games":{}})", 400, "\"games\" must be a list"},
      {"a field of the wrong type", R"({"version":1,"games":[)" + wrongType.dump() + "]}", 400,
       "game 1 of the batch: \"option\" must be a whole number"},
      {"a game without its number", R"({"version":1,"games":[)" + gameJson(numberless) + "]}", 400, "has no number"},
      {"a game of another device", gamesBody(deviceB, {1}), 400, "another device"},
      {"too many games", tooMany, 413, "at most 50 games"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectRefusal(post(token, c.body), c.status, c.said);
  }
  // A join as malformed is refused before any code is looked at.
  expectRefusal(request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, "0123")), 400, "\"device\"");
  expectRefusal(request("POST", std::string(hub::joinPath), R"({"code":"x"})"), 400, "\"version\"");
  expectRefusal(request("GET", std::string(hub::gamesPath)), 405, "POST");
  expectRefusal(request("GET", "/api/v1/nothing"), 404, "no such request");
  // Nothing of it was kept, and the hub still serves.
  EXPECT_TRUE(classGames(made_.readToken)["games"].empty());
  expectStillServing();
  EXPECT_NE(hub_.errors().find("POST /api/v1/games: 400 game 1 of the batch"), std::string::npos) << hub_.errors();
}

TEST_F(HubServerTest, OpensOnlyWithTheRightCodeAndTokens) {
  start();
  const std::string token = join(deviceA);
  const std::string batch = gamesBody(deviceA, {1});
  const std::string other(64, 'a');
  for (const std::vector<std::string>& headers :
       {std::vector<std::string>{}, {bearer(other)}, {"Authorization: Basic " + token}, {bearer(token + "0")}})
    expectRefusal(request("POST", std::string(hub::gamesPath), batch, headers), 401, "join it again");
  // The device's token does not read the class, nor the read token another class.
  expectRefusal(request("GET", hub::classGamesPath(made_.id), {}, {bearer(token)}), 401, "read token");
  expectRefusal(request("GET", hub::classGamesPath(made_.id), {}), 401, "read token");
  expectRefusal(request("GET", hub::classGamesPath(made_.id + 1), {}, {bearer(made_.readToken)}), 401, "read token");

  // A wrong code and a closed one read the same.
  const Exchanged wrong = request("POST", std::string(hub::joinPath), joinBody("ABCD-EFGH", deviceB));
  EXPECT_EQ(wrong.status, 403) << wrong.body;
  ASSERT_EQ(command({"class", "close-join", std::to_string(made_.id)}).status, 0);
  const Exchanged closed = request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, deviceB));
  EXPECT_EQ(closed.status, 403) << closed.body;
  EXPECT_EQ(closed.body, wrong.body);

  // A device the adult removed is told so.
  ASSERT_EQ(command({"device", "revoke", std::to_string(made_.id), deviceA}).status, 0);
  expectRefusal(post(token, batch), 403, "removed from its class");
  // Neither a code nor a token ever goes into the log.
  const std::string log = hub_.errors();
  for (const std::string& secret : {made_.joinCode, token, made_.readToken, std::string("ABCD-EFGH")})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
}

TEST_F(HubServerTest, SlowsJoinCodesTriedWronglyFromOneAddress) {
  start();
  int wrong = 0;
  Exchanged answer;
  // Guessing codes, then the right one from the same address: held up alike.
  do {
    answer = request("POST", std::string(hub::joinPath), joinBody("ZZZZ-ZZZZ", deviceA));
  } while (answer.status == 403 && ++wrong < 100);
  EXPECT_EQ(wrong, 5);
  expectRefusal(answer, 429, "wait a minute");
  const int retryAfter = std::atoi(answer.header("retry-after").c_str());
  EXPECT_GE(retryAfter, 1);
  EXPECT_LE(retryAfter, 60);
  expectRefusal(request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, deviceA)), 429, "wait a minute");
  // Devices already joined sync on.
  expectStillServing();
}

TEST_F(HubServerTest, CountsJoinCodesByTheClientBehindATrustedProxyOnly) {
  const auto guess = [&](const std::string& forwardedFor) {
    return request("POST", std::string(hub::joinPath), joinBody("ZZZZ-ZZZZ", deviceA),
                   {"X-Forwarded-For: " + forwardedFor});
  };
  // Not told to trust it, the hub takes no client's word for where it is.
  start();
  for (int i = 0; i < 5; ++i) ASSERT_EQ(guess("10.1.0." + std::to_string(i)).status, 403) << i;
  EXPECT_EQ(guess("10.1.0.99").status, 429);
  hub_.stop();
  // Behind the school's proxy, each client is counted by the address the proxy gives.
  start({"--trusted-proxy", "127.0.0.1"});
  for (int i = 0; i < 5; ++i) ASSERT_EQ(guess("10.2.0.1").status, 403) << i;
  expectRefusal(guess("10.2.0.1"), 429, "wait a minute");
  EXPECT_EQ(guess("10.2.0.2").status, 403);
  EXPECT_NE(hub_.errors().find("10.2.0.1 POST /api/v1/join: 429"), std::string::npos) << hub_.errors();
  const CommandRun refused = command({"serve", "--listen", "127.0.0.1:0", "--trusted-proxy", "proxy.lan"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--trusted-proxy takes the reverse proxy's IP address"), std::string::npos) << refused.err;
}

TEST_F(HubServerTest, LetsAClassJoinAtOnceFromOneAddress) {
  start();
  // A class's tablets behind the school's router, all typing the right code at once.
  std::vector<std::thread> tablets;
  std::atomic<int> joined = 0;
  for (int i = 0; i < 30; ++i)
    tablets.emplace_back([&, i] {
      char device[33];
      std::snprintf(device, sizeof device, "%032x", i + 1);
      const Exchanged answer = request("POST", std::string(hub::joinPath), joinBody(made_.joinCode, device));
      if (answer.status == 200) ++joined;
    });
  for (std::thread& tablet : tablets) tablet.join();
  EXPECT_EQ(joined, 30);
}

// Requests at once make the hub open more connections to its store while
// others have it open; the store's command line, run beside the hub, then
// reads it and ends. What the hub says it holds after that is there for the
// next reader: no connection lost its hold on the file when another opened it.
TEST_F(HubServerTest, KeepsWhatItHoldsWhenItsCommandLineReadsTheStoreBetweenBatches) {
  start();
  std::vector<std::string> tokens(6);
  std::vector<std::thread> tablets;
  for (std::size_t i = 0; i < tokens.size(); ++i)
    tablets.emplace_back([&, i] {
      char device[33];
      std::snprintf(device, sizeof device, "%032zx", i + 1);
      tokens[i] = join(device);
    });
  for (std::thread& tablet : tablets) tablet.join();
  ASSERT_EQ(command({"export", std::to_string(made_.id)}).status, 0);
  char first[33];
  std::snprintf(first, sizeof first, "%032x", 1);
  ASSERT_EQ(held(post(tokens[0], gamesBody(first, {1, 2}))), (std::vector<std::int64_t>{1, 2}));
  std::string problem;
  EXPECT_EQ(exportedKeys(store(), made_.id, &problem), (std::vector<GameKey>{{first, 1}, {first, 2}})) << problem;
}

TEST_F(HubServerTest, RefusesRequestsOverTheLimitsAndGoesOn) {
  start();
  const std::string token = join(deviceA);
  // A length past the limit is refused before its body is sent.
  const Exchanged announced = askHub(hub_.address(), "POST /api/v1/games HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                                         bearer(token) + "\r\nContent-Length: 2000000\r\n\r\n");
  expectRefusal(announced, 413, "larger than the 1 MiB");
  // A body sent in chunks is counted as it comes.
  const std::string chunk(600 * 1024, ' ');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  const Exchanged chunked =
      askHub(hub_.address(), "POST /api/v1/games HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                 std::string(size) + chunk + "\r\n" + size + chunk + "\r\n0\r\n\r\n");
  expectRefusal(chunked, 413, "larger than the 1 MiB");
  const Exchanged headers =
      request("GET", std::string(hub::statusPath), {}, {"X-Padding: " + std::string(17 * 1024, 'a')});
  expectRefusal(headers, 413, "headers are larger than the 16 KiB");
  // Just under the limits is read.
  EXPECT_EQ(request("GET", std::string(hub::statusPath), {}, {"X-Padding: " + std::string(15 * 1024, 'a')}).status,
            200);
  EXPECT_EQ(post(token, R"({"version":1,"games":[]})" + std::string(hub::maxBodyBytes - 30, ' ')).status, 200);
  expectStillServing();
}

// Whether `ready` came true within the patience, looked at every few milliseconds.
bool waitUntil(const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(HubServerTest, CutsRequestsThatDoNotArriveWithinTheDeadlineWhileServingOthers) {
  start();
  // A handful that stop half way through their headers, one that sends a byte
  // now and then for as long as it is let, and one that sends nothing.
  std::vector<std::unique_ptr<RawConnection>> halfWay;
  for (int i = 0; i < 5; ++i) {
    halfWay.push_back(std::make_unique<RawConnection>(hub_.address()));
    ASSERT_TRUE(halfWay.back()->send("POST /api/v1/games HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
  }
  RawConnection trickle(hub_.address()), silent(hub_.address());
  ASSERT_TRUE(trickle.send("GET / HTTP/1.1\r\nX-Slow: "));
  std::atomic<bool> trickling = true;
  std::thread trickler([&] {
    while (trickling && trickle.send("a")) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  });
  // Meanwhile a device joins and syncs as ever.
  const std::string token = join(deviceA);
  EXPECT_EQ(held(post(token, gamesBody(deviceA, {1, 2}))), (std::vector<std::int64_t>{1, 2}));

  for (auto& connection : halfWay) {
    const std::string said = connection->readToEnd(patience);
    EXPECT_EQ(said.rfind("HTTP/1.1 408 ", 0), 0u) << said;
    EXPECT_NE(said.find("did not arrive whole within 10 seconds"), std::string::npos) << said;
  }
  // Cut while it still sent: each byte did not buy it more time.
  const std::string trickled = trickle.readUntil("\r\n\r\n", patience);
  EXPECT_TRUE(trickling);
  trickling = false;
  trickler.join();
  EXPECT_EQ(trickled.rfind("HTTP/1.1 408 ", 0), 0u) << trickled;
  EXPECT_TRUE(silent.closedSilently(patience));
  expectStillServing();
}

TEST_F(HubServerTest, OnSigtermAnswersTheRequestsInFlightThenEnds) {
  start();
  const std::string token = join(deviceA);
  // Two connections the hub surely has: each has had an answer.
  RawConnection inFlight(hub_.address()), idle(hub_.address());
  for (RawConnection* connection : {&inFlight, &idle}) {
    ASSERT_TRUE(connection->send(requestText("GET", std::string(hub::statusPath))));
    ASSERT_NE(connection->readUntil("\"ok\"", patience).find("200 OK"), std::string::npos);
  }
  const std::string batch =
      requestText("POST", std::string(hub::gamesPath), gamesBody(deviceA, {1, 2}), {bearer(token)});
  ASSERT_TRUE(inFlight.send(batch.substr(0, batch.size() / 2)));
  ASSERT_EQ(::kill(hub_.pid(), SIGTERM), 0);
  ASSERT_TRUE(waitUntil([&] { return hub_.errors().find("stopping on SIGTERM") != std::string::npos; }))
      << hub_.errors();

  EXPECT_TRUE(idle.closedSilently(patience));
  EXPECT_FALSE(RawConnection(hub_.address()).connected());
  ASSERT_TRUE(inFlight.send(batch.substr(batch.size() / 2)));
  const std::string answered = inFlight.readToEnd(patience);
  EXPECT_EQ(answered.rfind("HTTP/1.1 200 OK", 0), 0u) << answered;
  EXPECT_NE(answered.find("Connection: close"), std::string::npos) << answered;
  EXPECT_NE(answered.find(R"("held":[1,2])"), std::string::npos) << answered;
  // Asked again, as a service manager may: it ends as it was ending.
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
  EXPECT_NE(hub_.errors().find("arithmetic-suite-hub: stopped"), std::string::npos) << hub_.errors();

  const CommandRun exported = command({"export", std::to_string(made_.id)});
  EXPECT_EQ(exported.out, recordCsv({simulatedGame(deviceA, 1), simulatedGame(deviceA, 2)})) << exported.err;
}

// A certificate and its key for 127.0.0.1, made as a school's administrator would.
bool makeCertificate(const std::string& certificate, const std::string& key) {
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + certificate + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool haveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

TEST_F(HubServerTest, ServesOverTlsWithACertificateOfItsOwn) {
  if (!haveOpenssl()) GTEST_SKIP() << "openssl is not installed (scripts/setup.sh installs it)";
  const std::string certificate = folder_.file("hub.crt"), key = folder_.file("hub.key");
  const std::string stranger = folder_.file("stranger.crt"), strangerKey = folder_.file("stranger.key");
  ASSERT_TRUE(makeCertificate(certificate, key) && makeCertificate(stranger, strangerKey));
  start({"--tls-cert", certificate, "--tls-key", key});
  EXPECT_NE(hub_.errors().find("serving https://127.0.0.1:"), std::string::npos) << hub_.errors();

  const Exchanged status = askHub(hub_.address(), requestText("GET", std::string(hub::statusPath)), certificate);
  EXPECT_EQ(status.status, 200) << status.failure;
  const Exchanged joined = askHub(
      hub_.address(), requestText("POST", std::string(hub::joinPath), joinBody(made_.joinCode, deviceA)), certificate);
  EXPECT_EQ(joined.status, 200) << joined.body << joined.failure;
  // A client that trusts another certificate does not go on, nor one that speaks plain HTTP.
  const Exchanged mistrusted = askHub(hub_.address(), requestText("GET", std::string(hub::statusPath)), stranger);
  EXPECT_EQ(mistrusted.status, 0);
  EXPECT_NE(mistrusted.failure.find("TLS handshake"), std::string::npos) << mistrusted.failure;
  EXPECT_EQ(request("GET", std::string(hub::statusPath)).status, 0);
  EXPECT_EQ(askHub(hub_.address(), requestText("GET", std::string(hub::statusPath)), certificate).status, 200);
}

TEST_F(HubServerTest, WillNotStartOnACertificateItCannotUseAndSaysWhy) {
  if (!haveOpenssl()) GTEST_SKIP() << "openssl is not installed (scripts/setup.sh installs it)";
  const std::string certificate = folder_.file("hub.crt"), key = folder_.file("hub.key");
  const std::string otherCertificate = folder_.file("other.crt"), otherKey = folder_.file("other.key");
  ASSERT_TRUE(makeCertificate(certificate, key) && makeCertificate(otherCertificate, otherKey));
  const struct {
    std::vector<std::string> options;
    int status;
    std::string said;
  } cases[] = {
      {{"--tls-cert", folder_.file("missing.crt"), "--tls-key", key},
       1,
       "cannot use the certificate " + folder_.file("missing.crt")},
      {{"--tls-cert", certificate, "--tls-key", key + ".missing"}, 1, "cannot use the key"},
      {{"--tls-cert", certificate, "--tls-key", otherKey},
       1,
       "cannot use the key " + otherKey + ": key values mismatch"},
      {{"--tls-cert", key, "--tls-key", key}, 1, "cannot use the certificate"},
      {{"--tls-cert", certificate}, 2, "--tls-cert and --tls-key are given together"},
      {{"--listen", "127.0.0.1"}, 2, "--listen takes HOST:PORT"},
      {{"--bogus"}, 2, "serve takes no --bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    std::vector<std::string> arguments = {"serve", "--listen", "127.0.0.1:0"};
    if (c.options.front() == "--listen") arguments.resize(1);
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CommandRun run = command(arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("listening on"), std::string::npos) << run.out;
  }
}

TEST_F(HubServerTest, ServesThePagesFilesAndNothingOutsideIt) {
  const fs::path page = folder_.path() / "page";
  fs::create_directories(page / "icons");
  std::ofstream(page / "index.html") << "<!doctype html><title>Suite</title>";
  std::ofstream(page / "service_worker.js") << "self.addEventListener('fetch', () => {});";
  const std::string wasm("\0asm\x01\0\0\0\xff\x80", 10);
  std::ofstream(page / "suite.wasm", std::ios::binary) << wasm;
  std::ofstream(page / "icons" / "icon-192.png") << "png";
  std::ofstream(folder_.path() / "secret.txt") << "a secret";
  fs::create_symlink(folder_.path() / "secret.txt", page / "linked.txt");
  start({"--page", page.string()});

  const Exchanged index = request("GET", "/");
  EXPECT_EQ(index.status, 200);
  EXPECT_EQ(index.body, "<!doctype html><title>Suite</title>");
  EXPECT_EQ(index.header("content-type"), "text/html; charset=utf-8");
  const Exchanged worker = request("GET", "/service_worker.js");
  EXPECT_EQ(worker.header("content-type"), "text/javascript; charset=utf-8");
  EXPECT_EQ(worker.header("cache-control"), "no-cache");
  const Exchanged module = request("GET", "/suite.wasm");
  EXPECT_EQ(module.body, wasm);
  EXPECT_EQ(module.header("content-type"), "application/wasm");
  // Sent again only when it changed.
  ASSERT_FALSE(module.header("etag").empty());
  const Exchanged unchanged = request("GET", "/suite.wasm", {}, {"If-None-Match: " + module.header("etag")});
  EXPECT_EQ(unchanged.status, 304);
  EXPECT_TRUE(unchanged.body.empty());
  std::ofstream(page / "suite.wasm", std::ios::binary | std::ios::app) << "more";
  const Exchanged changed = request("GET", "/suite.wasm", {}, {"If-None-Match: " + module.header("etag")});
  EXPECT_EQ(changed.status, 200);
  EXPECT_EQ(changed.body, wasm + "more");
  const Exchanged head = request("HEAD", "/icons/icon-192.png");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.header("content-length"), "3");
  EXPECT_EQ(head.header("content-type"), "image/png");
  EXPECT_TRUE(head.body.empty());

  for (const char* escape : {"/../secret.txt", "/%2e%2e/secret.txt", "/%2E%2E%2Fsecret.txt",
                             "/icons/..%2f..%2fsecret.txt", "/linked.txt", "/%5c..%5csecret.txt", "/nothing.html"}) {
    SCOPED_TRACE(escape);
    const Exchanged refused = request("GET", escape);
    EXPECT_TRUE(refused.status == 404 || refused.status == 400) << refused.status;
    EXPECT_EQ(refused.body.find("a secret"), std::string::npos);
  }
  expectRefusal(request("POST", "/index.html", "x"), 405, "GET or HEAD");
  expectStillServing();
}

TEST_F(HubServerTest, FindsThePageWhereItsPackageInstallsIt) {
  // The hub as installed under a prefix: bin/ and share/ beside it. Beside the
  // build's hub, so that the program is a link to it, not a copy of its size.
  const RecordFolder installation(fs::path(HUB).parent_path());
  const fs::path prefix = installation.path();
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "arithmetic-suite-hub" / "page");
  std::error_code linked;
  fs::create_hard_link(HUB, prefix / "bin" / "arithmetic-suite-hub", linked);
  if (linked) fs::copy_file(HUB, prefix / "bin" / "arithmetic-suite-hub");
  std::ofstream(prefix / "share" / "arithmetic-suite-hub" / "page" / "index.html") << "installed";
  // Started through a shell that runs the installed copy in the built one's place.
  const std::vector<std::string> runInstalled = {"sh", "-c", "shift; exec \"$0\" \"$@\"",
                                                 (prefix / "bin" / "arithmetic-suite-hub").string()};
  HubServer installed;
  ASSERT_TRUE(installed.start(store(), runInstalled)) << installed.errors();
  EXPECT_NE(installed.errors().find("with the page in " + (prefix / "share").string()), std::string::npos)
      << installed.errors();
  const Exchanged index = askHub(installed.address(), requestText("GET", "/"));
  EXPECT_EQ(index.status, 200) << index.body;
  EXPECT_EQ(index.body, "installed");
}

TEST_F(HubServerTest, WithoutItsPagesFolderSaysSoAndServesItsApi) {
  const std::string missing = folder_.file("no-page");
  start({"--page", missing});
  EXPECT_NE(hub_.errors().find("the page's folder " + missing + " is not there, so the hub serves its API only"),
            std::string::npos)
      << hub_.errors();
  expectStillServing();
  expectRefusal(request("GET", "/"), 404, "serves no page");
}

TEST_F(HubServerTest, AnswersWhileItsStoreIsUnavailableAndRecoversByItself) {
  start();
  const std::string token = join(deviceA);
  // Another holds the store's file for writing longer than the store waits.
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(folder_.file("hub.sqlite3").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Exchanged refused = post(token, gamesBody(deviceA, {1, 2}));
  expectRefusal(refused, 503, "the games stay on the device");
  EXPECT_EQ(refused.header("retry-after"), "5");
  expectStillServing();  // reading goes on beside the writer
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  EXPECT_EQ(held(post(token, gamesBody(deviceA, {1, 2}))), (std::vector<std::int64_t>{1, 2}));
  EXPECT_NE(hub_.errors().find("POST /api/v1/games: 503 the store is unavailable: "), std::string::npos)
      << hub_.errors();
}

// The descriptors the process has open.
std::size_t openDescriptors(pid_t pid) {
  std::error_code error;
  const fs::directory_iterator listed("/proc/" + std::to_string(pid) + "/fd", error);
  return error ? 0 : static_cast<std::size_t>(std::distance(listed, fs::directory_iterator()));
}

TEST_F(HubServerTest, HoldsABoundedNumberOfConnectionsAndServesTheRestInTurn) {
  start();
  const std::size_t before = openDescriptors(hub_.pid());
  ASSERT_GT(before, 0u);
  // More clients than it holds at once, each sending nothing.
  std::vector<std::unique_ptr<RawConnection>> crowd;
  for (int i = 0; i < hub::mostOpenConnections + 50; ++i) {
    crowd.push_back(std::make_unique<RawConnection>(hub_.address()));
    ASSERT_TRUE(crowd.back()->connected()) << i;
  }
  ASSERT_TRUE(waitUntil([&] { return openDescriptors(hub_.pid()) >= before + hub::mostOpenConnections; }));
  // It has taken all it takes, and no more.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LE(openDescriptors(hub_.pid()), before + hub::mostOpenConnections + 8);
  // A device behind the crowd waits its turn, and is answered.
  const Exchanged answer = request("GET", std::string(hub::statusPath));
  EXPECT_EQ(answer.status, 200) << answer.failure;
}

TEST_F(HubServerTest, EndsOnSigintAsOnSigterm) {
  start();
  ASSERT_EQ(::kill(hub_.pid(), SIGINT), 0);
  EXPECT_TRUE(waitUntil([&] { return hub_.errors().find("stopping on SIGINT") != std::string::npos; }))
      << hub_.errors();
  // Another signal while it closes (a second Ctrl+C, a service manager's
  // SIGTERM) changes nothing of its end.
  EXPECT_TRUE(waitUntil([&] { return hub_.errors().find("stopped") != std::string::npos; })) << hub_.errors();
  EXPECT_EQ(hub_.stop().fault(), "") << hub_.errors();
}

}  // namespace
}  // namespace suite::testing
