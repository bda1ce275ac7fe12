// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hub_class.h"

#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "record/record_formats.h"

namespace suite::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int problemsAGame = 15;
constexpr std::string_view joinPath = "/api/v1/join", gamesPath = "/api/v1/games";
// Longer than the hub's own deadline for a request, so that the hub's answer
// to a slow request, not the device's patience, is what a test sees.
constexpr auto requestLimit = std::chrono::seconds(20);

// The 64-bit FNV-1a hash, which relies on unsigned overflow wrapping. Unlike std::hash it gives
// the same value with every library, so device ids and the random waits seeded from them can be
// repeated.
std::uint64_t fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return hash;
}

// The names returned here become keys of the error counts in the report, so the various ways a
// connection can be lost share one entry.
std::string kindOf(const boost::system::error_code& error) {
  if (error == asio::error::connection_refused) return "refused";
  if (error == beast::error::timeout) return "timeout";
  if (error == asio::error::connection_reset || error == asio::error::connection_aborted ||
      error == asio::error::broken_pipe || error == asio::error::eof || error == http::error::end_of_stream)
    return "closed";
  return error.message();
}

// The values must already be in ascending order. It takes the nearest one without interpolating:
// for 100 values and 0.99 the index is 0.99 * 99 + 0.5, cut to 98.
double percentile(std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

// Each process gets as many descriptors as it may: a class is a socket a device.
void allowEveryDescriptor() {
  rlimit limit{};
  // Raises the soft limit to the hard one, which needs no privilege; a failure leaves the old
  // limit in force.
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
}

}  // namespace

// Sixteen hex digits of the seed's hash, then sixteen of the index, so devices of one seed never
// share an id. The 33rd character is the terminating zero.
std::string simulatedDevice(const std::string& seed, int index) {
  char id[33];
  std::snprintf(id, sizeof id, "%016llx%016llx", static_cast<unsigned long long>(fnv1a(seed)),
                static_cast<unsigned long long>(index));
  return id;
}

// Everything about the game follows from the device and the number, so a game posted again after a
// failure has the same contents as before.
KeptGame simulatedGame(const std::string& device, std::int64_t number) {
  const int n = static_cast<int>(number % 1000);
  GameResult game;
  game.firstName = "Child" + std::to_string(n % 25 + 1);
  game.lastName = "Family" + std::to_string(n % 7);
  game.lesson = "PIVOLEN";
  game.option = 3;
  game.optionName = "Do it yourself";
  game.asked = game.tried = problemsAGame;
  for (int k = 0; k < problemsAGame; ++k) {
    ProblemResult problem;
    // For number 7 and k = 2 the operands are 9 and 3. The answer 12 is right because 9 is no
    // multiple of 4, and it is typed units first: 2 at place 0, then 1 at place 1. With k = 1 the
    // sum 8 + 2 is answered wrongly with 11.
    problem.numbers = {(n + k) % 10, (n * 3 + k) % 10};
    const int sum = problem.numbers[0] + problem.numbers[1];
    problem.right = (n + k) % 4 != 0;
    const int typed = problem.right ? sum : sum + 1;
    problem.typed = {{typed % 10, 0}};
    if (typed >= 10) problem.typed.push_back({typed / 10, 1});
    problem.crossesTen = sum > 10;
    problem.seconds = 2.5 + k % 5;
    game.right += problem.right ? 1 : 0;
    game.problems.push_back(problem);
  }
  // Whole-number division drops the fraction: 11 right of 15 is 73.
  game.percent = game.right * 100 / game.tried;
  game.secondsPlayed = 240;
  // Successive numbers lie 300 seconds apart, more than the 240 seconds each game lasts.
  KeptGame kept = stampGame(game, device, 1800000000 + static_cast<std::time_t>(number) * 300);
  // The number set here is the one the device later looks for in the hub's list of held games.
  kept.number = number;
  return kept;
}

std::string gamesBody(const std::string& device, const std::vector<std::int64_t>& numbers) {
  std::string body = R"({"version":1,"games":[)";
  for (std::size_t i = 0; i < numbers.size(); ++i) body += (i ? "," : "") + gameJson(simulatedGame(device, numbers[i]));
  return body + "]}";
}

std::string ClassReport::summary() const {
  std::ostringstream line;
  line << gamesHeld << " of " << gamesPlanned << " games held in " << seconds << " s (" << gamesPerSecond
       << " games/s), " << requests << " posts, p50 " << p50Milliseconds << " ms, p99 " << p99Milliseconds << " ms";
  for (const auto& [kind, count] : errors) line << ", " << kind << ": " << count;
  return line.str();
}

// One device: a connection it keeps open between requests, the numbers of
// its games the hub has not said it holds, and a timer for its backoff. Its
// handlers run on a strand of its own.
class SimulatedClass::Device : public std::enable_shared_from_this<Device> {
 public:
  Device(asio::io_context& io, SimulatedClass& owner, int index, Clock::time_point deadline)
      : owner_(owner),
        index_(index),
        id_(simulatedDevice(owner.plan_.deviceSeed, index)),
        deadline_(deadline),
        stream_(asio::make_strand(io)),
        timer_(stream_.get_executor()),
        random_(fnv1a(id_)) {
    // The outbox starts with every game of the plan, numbered from 1.
    for (int n = 1; n <= owner.plan_.gamesEach; ++n) outbox_.insert(n);
  }

  void start() {
    // Needs a shared_ptr to exist already, so it cannot be done in the constructor. Each pending
    // handler holds such a pointer and keeps the device alive.
    asio::post(stream_.get_executor(), [self = shared_from_this()] { self->next(); });
  }

  // On its strand, once every device has joined: its sync begins within the plan's span.
  void startSync() {
    if (finished_) return;  // gave up joining: counted, and ended
    syncing_ = true;
    const auto within = owner_.plan_.startsWithin.count();
    // Setting the timer anew cancels the endless wait of waitForTheClass, whose handler ignores
    // the cancellation; otherwise two chains of requests would run on one device. A span of zero
    // starts at once, since the distribution needs a range that is not empty.
    timer_.expires_after(std::chrono::milliseconds(
        within > 0 ? std::uniform_int_distribution<std::int64_t>(0, within - 1)(random_) : 0));
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code&) { self->next(); });
  }

  // The way for code on another strand to reach this device without touching its state directly.
  void post(std::function<void()> work) { asio::post(stream_.get_executor(), std::move(work)); }

  const std::string& id() const { return id_; }
  std::vector<double> latencies;  // milliseconds, of the posts of games answered
  std::map<std::string, std::int64_t> errors;
  std::int64_t held = 0;
  Clock::time_point lastHeld{};

 private:
  // Decides the next step from the state alone, and every answer, retry and timer leads back here.
  // The order matters: ending comes first, then joining, then waiting for the others, and only
  // then the games.
  void next() {
    if (owner_.ending_ || Clock::now() >= deadline_) return finish();
    if (token_.empty()) return send(joinRequest());
    if (!syncing_) return waitForTheClass();
    if (outbox_.empty()) return finish();
    send(gamesRequest());
  }

  // Until startSync, which ends this wait by setting the timer anew; as a
  // tablet that joined before, it holds no connection meanwhile.
  void waitForTheClass() {
    close();
    // A time that never arrives, so only startSync or the end of the io_context ends this wait.
    timer_.expires_at(Clock::time_point::max());
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
      if (error != asio::error::operation_aborted) self->next();
    });
  }

  void finish() {
    finished_ = true;
    close();
    // A device that ends without a token still counts as having joined; otherwise the rest of the
    // class would wait for it until the deadline.
    if (token_.empty() && !gaveUpJoining_) {
      gaveUpJoining_ = true;
      owner_.joined();
    }
    // The last device to finish stops the io_context, which lets run() return before its end
    // timer.
    if (--owner_.remaining_ == 0) owner_.io_->stop();
  }

  http::request<http::string_body> request(std::string_view target, std::string body) const {
    http::request<http::string_body> request{http::verb::post, beast::string_view(target.data(), target.size()), 11};
    request.set(http::field::host, "hub");
    request.set(http::field::content_type, "application/json");
    if (!token_.empty()) request.set(http::field::authorization, "Bearer " + token_);
    request.keep_alive(true);
    request.body() = std::move(body);
    // Sets the content length from the body, so it must follow the line that fills the body.
    request.prepare_payload();
    return request;
  }

  http::request<http::string_body> joinRequest() const {
    const nlohmann::json body = {{"version", 1},
                                 {"code", owner_.plan_.joinCode},
                                 {"device", id_},
                                 {"device_name", "Tablet " + std::to_string(index_ + 1)}};
    return request(joinPath, body.dump());
  }

  // Takes the lowest numbers first and leaves them in the outbox until the hub names them as held.
  // With ten games and a batch of four, 1 to 4 go out; should only 3 be missing from the answer,
  // the next batch is 3, 5, 6, 7.
  http::request<http::string_body> gamesRequest() {
    sent_.clear();
    for (auto n = outbox_.begin(); n != outbox_.end() && static_cast<int>(sent_.size()) < owner_.plan_.batch; ++n)
      sent_.push_back(*n);
    return request(gamesPath, gamesBody(id_, sent_));
  }

  void send(http::request<http::string_body> request) {
    // Kept in a member because the asynchronous write refers to it until it completes, and
    // answered() looks at its target.
    request_ = std::move(request);
    if (open_) return write();
    // Asked at each new connection, so a device follows moveTo as soon as it has to reconnect.
    const HubAddress hub = owner_.hubOf(index_);
    boost::system::error_code bad;
    const auto address = asio::ip::make_address(hub.host, bad);
    if (bad) return stop("bad address " + hub.host);
    stream_.expires_after(requestLimit);
    stream_.async_connect(asio::ip::tcp::endpoint(address, hub.port),
                          [self = shared_from_this()](const boost::system::error_code& error) {
                            if (error) return self->failed(error);
                            self->open_ = true;
                            self->write();
                          });
  }

  void write() {
    // Taken once the connection is open, so the latencies leave out the time to connect.
    sentAt_ = Clock::now();
    // Set once for both steps: writing the request and reading the answer share this limit.
    stream_.expires_after(requestLimit);
    http::async_write(stream_, request_,
                      [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                        if (error) return self->failed(error);
                        // The previous answer must be gone before the next one is read into the
                        // same object.
                        self->response_ = {};
                        http::async_read(self->stream_, self->buffer_, self->response_,
                                         [self](const boost::system::error_code& error, std::size_t) {
                                           if (error) return self->failed(error);
                                           self->answered();
                                         });
                      });
  }

  void answered() {
    const bool games = request_.target() == beast::string_view(gamesPath.data(), gamesPath.size());
    if (games) latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sentAt_).count());
    // Done before the status is looked at, so that whatever follows opens a new connection if the
    // hub ends this one.
    if (!response_.keep_alive()) close();
    const unsigned status = response_.result_int();
    if (status == 503) ++owner_.unavailable_;
    // These statuses may pass with time and are tried again; anything else but 200 ends the
    // device.
    if (status == 408 || status == 429 || status >= 500) return retryLater(std::to_string(status), retryAfter());
    if (status != 200) return stop(std::to_string(status));
    try {
      const nlohmann::json body = nlohmann::json::parse(response_.body());
      if (!games) {
        // A missing or mistyped token throws and is handled below as an unreadable answer, with a
        // retry.
        token_ = body.at("token").get<std::string>();
        owner_.joined();
        return next();
      }
      // Counts what was really erased, so a number the hub repeats, or one already confirmed, adds
      // nothing.
      std::int64_t newlyHeld = 0;
      for (const auto& number : body.at("held"))
        newlyHeld += static_cast<std::int64_t>(outbox_.erase(number.get<std::int64_t>()));
      held += newlyHeld;
      owner_.held_ += newlyHeld;
      if (newlyHeld > 0) lastHeld = Clock::now();
      // A batch the hub took only in part is a fault of the hub's; trying again at once would spin.
      if (newlyHeld < static_cast<std::int64_t>(sent_.size()) &&
          std::any_of(sent_.begin(), sent_.end(), [&](auto n) { return outbox_.count(n) > 0; }))
        return retryLater("not held", 0);
    } catch (const nlohmann::json::exception&) {
      return retryLater("unreadable answer", 0);
    }
    // After a batch held in full the backoff begins again from its first step.
    attempts_ = 0;
    next();
  }

  // A header that is absent or does not start with a number, such as one giving a date, yields 0,
  // which leaves the device's own backoff in charge.
  std::int64_t retryAfter() const {
    const auto field = response_.find(http::field::retry_after);
    if (field == response_.end()) return 0;
    try {
      return std::stoll(std::string(field->value()));
    } catch (const std::exception&) {
      return 0;
    }
  }

  void failed(const boost::system::error_code& error) {
    // The connection is dropped first, so the retry starts on a fresh one.
    close();
    retryLater(kindOf(error), 0);
  }

  // The ceiling doubles with each failure in a row, rises to the hub's wish if that is longer, and
  // is capped by the plan. With a first backoff of 100 ms the third failure gives 400 ms; a hub
  // asking for 2 s lifts it to 2000 ms. The wait is drawn anywhere from zero to the ceiling, which
  // keeps devices that failed together from returning together.
  void retryLater(const std::string& kind, std::int64_t hubSaysSeconds) {
    ++errors[kind];
    // The exponent stops at 20, which bounds the shift however often a device fails.
    const auto doubled = owner_.plan_.firstBackoff * (1LL << std::min(attempts_++, 20));
    auto ceiling = std::max<std::chrono::milliseconds>(doubled, std::chrono::seconds(hubSaysSeconds));
    ceiling = std::min(ceiling, owner_.plan_.lastBackoff);
    const auto wait = std::chrono::milliseconds(
        std::uniform_int_distribution<std::int64_t>(0, std::max<std::int64_t>(ceiling.count(), 1))(random_));
    timer_.expires_after(wait);
    timer_.async_wait([self = shared_from_this()](const boost::system::error_code&) { self->next(); });
  }

  // A refusal no retry mends (a wrong code, a token refused): the plan is wrong, not the hub's luck.
  void stop(const std::string& kind) {
    ++errors[kind];
    finish();
  }

  void close() {
    if (!open_) return;
    boost::system::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    stream_.close();
    // Bytes left from the old connection would otherwise be read as the start of the next answer.
    buffer_.clear();
    open_ = false;
  }

  SimulatedClass& owner_;
  const int index_;
  const std::string id_;
  const Clock::time_point deadline_;
  beast::tcp_stream stream_;
  asio::steady_timer timer_;
  std::mt19937_64 random_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  Clock::time_point sentAt_{};
  bool open_ = false;
  bool syncing_ = false;
  bool gaveUpJoining_ = false;
  bool finished_ = false;
  int attempts_ = 0;
  std::string token_;
  std::set<std::int64_t> outbox_;
  // The numbers in the latest post of games, compared with the outbox when the answer comes.
  std::vector<std::int64_t> sent_;
};

SimulatedClass::SimulatedClass(ClassPlan plan, std::vector<HubAddress> hubs)
    : plan_(std::move(plan)), hubs_(std::move(hubs)) {}

SimulatedClass::~SimulatedClass() = default;

// Connections already open stay where they are; the new list counts from the next connect.
void SimulatedClass::moveTo(std::vector<HubAddress> hubs) {
  const std::lock_guard<std::mutex> lock(hubsLock_);
  hubs_ = std::move(hubs);
}

std::vector<HubAddress> SimulatedClass::hubs() const {
  const std::lock_guard<std::mutex> lock(hubsLock_);
  return hubs_;
}

// The last device to join, or to give up, starts the sync of all. It posts to each device because
// this runs on the strand of just one of them.
void SimulatedClass::joined() {
  if (--joining_ > 0) return;
  syncStart_ = Clock::now();
  for (const auto& device : devices_) device->post([device] { device->startSync(); });
}

void SimulatedClass::endSoon() {
  // Set before io_ is looked at. If run() has not yet published its io_context it sees the flag
  // and skips the work; if it has, the stop reaches it.
  ending_ = true;
  const std::lock_guard<std::mutex> lock(hubsLock_);
  if (io_) io_->stop();
}

HubAddress SimulatedClass::hubOf(int device) const {
  const std::lock_guard<std::mutex> lock(hubsLock_);
  // Devices are dealt out in turn: with three hubs, device 7 goes to hub 1. An empty list gives a
  // default address.
  return hubs_.empty() ? HubAddress{} : hubs_[static_cast<std::size_t>(device) % hubs_.size()];
}

ClassReport SimulatedClass::run() {
  allowEveryDescriptor();
  asio::io_context io;
  {
    const std::lock_guard<std::mutex> lock(hubsLock_);
    io_ = ending_ ? nullptr : &io;
  }
  const auto start = Clock::now();
  syncStart_ = start;
  // Both counters must be complete before a handler runs, since joined() and finish() act when
  // they reach zero.
  remaining_ = joining_ = plan_.devices;
  for (int i = 0; i < plan_.devices; ++i)
    devices_.push_back(std::make_shared<Device>(io, *this, i, start + plan_.deadline));
  for (const auto& device : devices_) device->start();
  // A request in flight at the deadline is given its own limit, then the class ends whatever it waits for.
  asio::steady_timer end(io, start + plan_.deadline + requestLimit);
  end.async_wait([&io](const boost::system::error_code& error) {
    // An error here means the timer was cancelled, not that time ran out.
    if (!error) io.stop();
  });
  if (plan_.devices > 0 && !ending_) {
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread is itself one of the workers.
    for (int t = 1; t < plan_.threads; ++t) threads.emplace_back([&io] { io.run(); });
    io.run();
    // After this no handler runs, so the devices' figures below can be read without a lock.
    for (std::thread& thread : threads) thread.join();
  }
  {
    const std::lock_guard<std::mutex> lock(hubsLock_);
    // The io_context is local to this call, so endSoon must not find it afterwards.
    io_ = nullptr;
  }

  ClassReport report;
  report.gamesPlanned = static_cast<std::int64_t>(plan_.devices) * plan_.gamesEach;
  std::vector<double> latencies;
  // The time measured runs from the moment the class had joined to the last game newly held, so
  // joining is left out; if nothing was held it runs until now.
  Clock::time_point last = syncStart_;
  for (const auto& device : devices_) {
    report.devices.push_back(device->id());
    report.gamesHeld += device->held;
    latencies.insert(latencies.end(), device->latencies.begin(), device->latencies.end());
    for (const auto& [kind, count] : device->errors) report.errors[kind] += count;
    last = std::max(last, device->lastHeld);
  }
  // Counts answered posts of games only, neither joins nor posts that got no answer.
  report.requests = static_cast<std::int64_t>(latencies.size());
  report.seconds = std::chrono::duration<double>((report.gamesHeld > 0 ? last : Clock::now()) - syncStart_).count();
  report.gamesPerSecond = report.seconds > 0 ? static_cast<double>(report.gamesHeld) / report.seconds : 0;
  // percentile relies on this order.
  std::sort(latencies.begin(), latencies.end());
  report.p50Milliseconds = percentile(latencies, 0.50);
  report.p99Milliseconds = percentile(latencies, 0.99);
  // The devices' handlers went with the io_context; the devices go with them.
  devices_.clear();
  return report;
}

}  // namespace suite::testing
