// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of the hub's server that need no network: which of the page's
// files a request's path may reach, the join codes tried per address, and the
// address the hub listens on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "hub/join_throttle.h"
#include "hub/listen_address.h"
#include "hub/page_files.h"
#include "hub/requester_address.h"
#include "tests/record/record_folder.h"

namespace suite::testing {
namespace {

namespace fs = std::filesystem;
using hub::JoinThrottle;

// Takes the descriptor out of `file` and closes it here. A failed read gives an empty text and a
// short one is trimmed, so either shows up as a mismatch in the caller's comparison.
std::string contents(hub::OpenFile file) {
  const int descriptor = file.release();
  std::string text(static_cast<std::size_t>(file.size()), '\0');
  const ssize_t read = ::read(descriptor, text.data(), text.size());
  ::close(descriptor);
  text.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
  return text;
}

// The unnamed stream is closed at the end of the statement, so the text is in the file before the
// next line runs.
void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

// The files named secret really exist beside the page's folder, so a path that climbed out would
// find something to serve. A refusal here therefore can't be mistaken for a file that is merely
// absent.
TEST(PageFiles, ServesOnlyRegularFilesInsideThePagesFolder) {
  RecordFolder top;
  const fs::path page = top.path() / "page";
  fs::create_directories(page / "sub");
  fs::create_directories(page / "folder");
  fs::create_directories(top.path() / "outside");
  write(page / "index.html", "index");
  write(page / "suite.js", "script");
  write(page / "sub" / "index.html", "sub index");
  write(page / "sub" / "suite.wasm", "wasm");
  write(page / "a b.png", "picture");
  write(top.path() / "secret", "secret");
  write(top.path() / "outside" / "secret", "outside secret");
  // Links are judged by where they lead: this one stays inside the folder and is served, while the
  // next two, to a file and to a folder, lead out and are not found.
  fs::create_symlink(page / "suite.js", page / "link-in");
  fs::create_symlink(top.path() / "secret", page / "link-out");
  fs::create_symlink(top.path() / "outside", page / "folder-out");
  // An ordinary open for reading waits on a pipe until someone writes to it, so this case also
  // shows that the call returns.
  ASSERT_EQ(::mkfifo((page / "pipe").c_str(), 0600), 0);
  const fs::path folder = fs::canonical(page);
  // 400 is for targets that are malformed: no leading slash, a broken escape such as "%zz" or
  // "%2", an encoded backslash (%5c) or NUL (%00). 404 is for readable ones that lead to nothing
  // servable, among them the climbs spelled with %2e for a dot and %2f for a slash.
  const struct {
    const char* target;
    unsigned status;  // 200: served
    const char* served;
  } cases[] = {
      {"/", 200, "index"},
      {"/index.html", 200, "index"},
      {"/suite.js?v=3#top", 200, "script"},
      {"/sub/", 200, "sub index"},
      {"/sub/suite.wasm", 200, "wasm"},
      {"/a%20b.png", 200, "picture"},
      {"/link-in", 200, "script"},
      {"/link-out", 404, ""},
      {"/folder-out/secret", 404, ""},
      {"/../secret", 404, ""},
      {"/sub/../../secret", 404, ""},
      {"/%2e%2e/secret", 404, ""},
      {"/%2E%2E%2fsecret", 404, ""},
      {"/sub/..%2F..%2Fsecret", 404, ""},
      {"/.%2e/secret", 404, ""},
      {"/./index.html", 404, ""},
      {"/%5c..%5csecret", 400, ""},
      {"/index.html%00.png", 400, ""},
      {"/%zz", 400, ""},
      {"/%2", 400, ""},
      {"index.html", 400, ""},
      {"", 400, ""},
      {"/pipe", 404, ""},
      {"/folder", 404, ""},
      {"/nothing.js", 404, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    auto opened = hub::openPageFile(folder, c.target);
    if (c.status == 200) {
      // The reason is fetched only when the assertion fails. Fetching it from a served file would
      // throw, as the variant then holds no NotServed.
      ASSERT_TRUE(std::holds_alternative<hub::PageFile>(opened)) << std::get<hub::NotServed>(opened).why;
      EXPECT_EQ(contents(std::move(std::get<hub::PageFile>(opened).file)), c.served);
    } else {
      ASSERT_TRUE(std::holds_alternative<hub::NotServed>(opened));
      EXPECT_EQ(std::get<hub::NotServed>(opened).status, c.status);
    }
  }
}

// The ending counts whatever its case, as "icon-192.PNG" shows. An unknown ending, or none as in
// "README", falls back to plain bytes.
TEST(PageFiles, NamesTheContentTypesOfThePagesFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"index.html", "text/html; charset=utf-8"},
      {"suite.js", "text/javascript; charset=utf-8"},
      {"service_worker.js", "text/javascript; charset=utf-8"},
      {"suite.wasm", "application/wasm"},
      {"facts.json", "application/json"},
      {"manifest.webmanifest", "application/manifest+json"},
      {"icon-192.PNG", "image/png"},
      {"page.css", "text/css; charset=utf-8"},
      {"suite.data", "application/octet-stream"},
      {"MENU.DAT", "text/plain; charset=iso-8859-1"},
      {"README", "application/octet-stream"},
  };
  for (const auto& [file, type] : cases) EXPECT_EQ(hub::contentTypeOf(file), type) << file;
}

// Times are passed in, so the minute goes by without any sleeping. Each turn asks before it
// counts, which shows that the last allowed try is itself not held up.
TEST(JoinThrottle, SlowsAnAddressAfterAFewWrongCodesForAMinute) {
  JoinThrottle throttle;
  const auto start = JoinThrottle::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < JoinThrottle::wrongTriesAllowed; ++i) {
    EXPECT_FALSE(throttle.waitBeforeTrying("10.0.0.5", start)) << i;
    throttle.countWrong("10.0.0.5", start);
  }
  const auto wait = throttle.waitBeforeTrying("10.0.0.5", start + std::chrono::seconds(20));
  ASSERT_TRUE(wait);
  // The window is 60 s from the start and 20 s have gone, which leaves 40.
  EXPECT_EQ(wait->count(), 40);
  // Another address is not held up, and the first may try again once the minute is over.
  EXPECT_FALSE(throttle.waitBeforeTrying("10.0.0.6", start + std::chrono::seconds(20)));
  // The window's end is already outside it: at exactly start + window there is no wait.
  EXPECT_FALSE(throttle.waitBeforeTrying("10.0.0.5", start + JoinThrottle::window));
  // A wrong code after the window begins a new count. Added to the old ones it would pass the
  // limit, and the next line would see a wait.
  throttle.countWrong("10.0.0.5", start + JoinThrottle::window);
  EXPECT_FALSE(throttle.waitBeforeTrying("10.0.0.5", start + JoinThrottle::window));
}

// Asking whether to wait uses up no tries; only countWrong does. So any number of right codes from
// one address leaves the count where it was, here at one.
TEST(JoinThrottle, NeverHoldsUpRightCodes) {
  JoinThrottle throttle;
  const auto now = JoinThrottle::Clock::now();
  // A class's tablets joining at once from one address (the school's router),
  // one adult mistyping the code on the way.
  for (int i = 0; i < 30; ++i) ASSERT_FALSE(throttle.waitBeforeTrying("192.168.1.1", now)) << i;
  throttle.countWrong("192.168.1.1", now);
  for (int i = 0; i < 30; ++i) ASSERT_FALSE(throttle.waitBeforeTrying("192.168.1.1", now)) << i;
}

TEST(JoinThrottle, KnowsABoundedNumberOfAddresses) {
  JoinThrottle throttle;
  const auto now = JoinThrottle::Clock::now();
  for (std::size_t i = 0; i < JoinThrottle::mostAddresses + 500; ++i)
    throttle.countWrong(
        "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256), now);
  EXPECT_EQ(throttle.addressesKnown(), JoinThrottle::mostAddresses);
}

// One IPv6 client can usually pick any address in its /64 network, so counting whole addresses
// would give it fresh tries with each. The first four groups are kept, padded to four digits. An
// IPv4 address written in IPv6 form counts as the plain IPv4 one.
TEST(JoinThrottle, CountsAnIpv6AddressByItsNetwork) {
  const std::pair<const char*, const char*> cases[] = {
      {"192.168.1.23", "192.168.1.23"},
      {"::ffff:192.168.1.23", "192.168.1.23"},
      {"2001:db8:1:2:aaaa::1", "2001:0db8:0001:0002::/64"},
      {"2001:db8:1:2:bbbb:cccc:dddd:eeee", "2001:0db8:0001:0002::/64"},
      {"::1", "0000:0000:0000:0000::/64"},
  };
  for (const auto& [address, counted] : cases) EXPECT_EQ(JoinThrottle::countedAs(address), counted) << address;
}

TEST(RequesterAddress, IsTheClientsBehindTheTrustedProxyOnly) {
  const std::optional<std::string> proxy = "10.0.0.2", none;
  const struct {
    const char* connection;
    std::optional<std::string> trusted;
    const char* forwardedFor;
    const char* requester;
  } cases[] = {
      {"10.0.0.2", proxy, "192.168.1.23", "192.168.1.23"},
      // The proxy adds its client last: what came before is the client's to say.
      {"10.0.0.2", proxy, "1.2.3.4, 192.168.1.23", "192.168.1.23"},
      {"10.0.0.2", proxy, "192.168.1.23 ,\t2001:db8::7 ", "2001:db8::7"},
      {"10.0.0.2", proxy, "::ffff:192.168.1.23", "192.168.1.23"},
      {"10.0.0.2", proxy, "", "10.0.0.2"},
      {"10.0.0.2", proxy, "unknown", "10.0.0.2"},
      {"10.0.0.2", proxy, "192.168.1.23, ", "10.0.0.2"},
      {"10.0.0.9", proxy, "192.168.1.23", "10.0.0.9"},
      {"10.0.0.2", none, "192.168.1.23", "10.0.0.2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hub::requesterAddress(c.connection, c.trusted, c.forwardedFor), c.requester)
        << c.connection << " " << c.forwardedFor;
  // One address has one spelling, so the ways of writing it compare equal: mapped IPv4 becomes
  // plain, and IPv6 goes to lower case with its zeros shortened. A host name gives no value.
  EXPECT_EQ(hub::normalAddress("::ffff:10.0.0.5"), "10.0.0.5");
  EXPECT_EQ(hub::normalAddress("2001:DB8:0:0::1"), "2001:db8::1");
  EXPECT_FALSE(hub::normalAddress("hub.school.lan"));
}

// An IPv6 host needs its brackets, since in "::1:8080" the last colon could belong to the address.
// Port 0 is accepted, which asks the system for a free port, and 65536 is one past what a port can
// hold.
TEST(ListenAddress, TakesHostAndPortAndRefusesTheRest) {
  const struct {
    const char* text;
    const char* host;  // nullptr: refused
    unsigned short port;
  } cases[] = {
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"0.0.0.0:8443", "0.0.0.0", 8443},
      {"[::1]:0", "::1", 0},
      {"hub.school.lan:65535", "hub.school.lan", 65535},
      {"8080", nullptr, 0},
      {":8080", nullptr, 0},
      {"127.0.0.1:", nullptr, 0},
      {"127.0.0.1:65536", nullptr, 0},
      {"127.0.0.1:80a", nullptr, 0},
      {"::1:8080", nullptr, 0},
      {"[::1:8080", nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = hub::parseListenAddress(c.text);
    ASSERT_EQ(parsed.ok(), c.host != nullptr) << parsed.problem();
    // A refused text has no host or port to look at.
    if (!c.host) continue;
    EXPECT_EQ(parsed->host, c.host);
    EXPECT_EQ(parsed->port, c.port);
    // Showing the address puts back the brackets that parsing took off: the host is "::1", the
    // text "[::1]:0".
    EXPECT_EQ(hub::shownAddress(*parsed), c.text);
  }
}

}  // namespace
}  // namespace suite::testing
