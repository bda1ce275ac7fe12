// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/server.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <csignal>
#include <mutex>
#include <ostream>
#include <thread>
#include <unordered_set>
#include <vector>

#include "hub/api_answers.h"
#include "hub/page_files.h"
#include "hub/requester_address.h"
#include "record/adult_message.h"
#include "record/hub_protocol.h"

namespace suite::hub {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using Tcp = asio::ip::tcp;

// A line of the hub's log, on standard error, from any thread.
void logLine(const std::string& text) { tellAdult(text); }

// A request's path as the log shows it: without its query, which only a
// stranger's request would have, cut short, and nothing that could move a
// terminal's cursor.
std::string loggedPath(std::string_view target) {
  constexpr std::size_t mostShown = 200;
  std::string path(target.substr(0, std::min(target.find('?'), mostShown)));
  for (char& c : path)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return path.empty() ? "-" : path;
}

// Beast's own string_view, as the standard's.
std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }

// How long a connection is given to close when the hub has said its last.
constexpr auto closingPatience = std::chrono::seconds(2);

class Server;

// What the server needs of every connection, of either kind.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  virtual ~Connection() = default;
  // From any thread: the hub is stopping; a connection waiting for a request
  // that has not begun ends now, any other once its answer is written.
  virtual void stop() = 0;
};

class Server {
 public:
  Server(Store& store, const ServerSettings& settings) : settings_(settings), api_(store, throttle_) {}

  Outcome<> open();
  void run(std::ostream& out);

  Api& api() { return api_; }
  asio::thread_pool& storeWork() { return storeWork_; }
  const ServerSettings& settings() const { return settings_; }
  bool stopping() const { return stopping_; }

  void began(Connection* connection);
  void ended(Connection* connection);

 private:
  void accept();
  void accepted(Tcp::socket socket);
  void stopOnSignal();

  const ServerSettings& settings_;
  JoinThrottle throttle_;
  Api api_;
  asio::io_context io_{networkThreads};
  asio::strand<asio::io_context::executor_type> acceptStrand_ = asio::make_strand(io_);
  Tcp::acceptor acceptor_{acceptStrand_};
  asio::steady_timer acceptRetry_{acceptStrand_};
  asio::signal_set signals_{io_, SIGINT, SIGTERM};
  ssl::context tls_{ssl::context::tls_server};
  asio::thread_pool storeWork_{storeThreads};
  std::atomic<bool> stopping_ = false;
  std::atomic<int> open_ = 0;
  bool acceptPaused_ = false;  // on acceptStrand_ only
  std::mutex connectionsMutex_;
  std::unordered_set<Connection*> connections_;
};

// One client's connection, plain or TLS: its requests one after another,
// each read whole (headers and body) within the deadline, then answered.
template <class Stream>
class Session : public Connection {
  static constexpr bool usesTls = !std::is_same_v<Stream, beast::tcp_stream>;

 public:
  Session(Server& server, Tcp::socket socket, ssl::context* tls) requires usesTls : server_(server),
                                                                                    stream_(std::move(socket), *tls),
                                                                                    deadline_(stream_.get_executor()) {}
  Session(Server& server, Tcp::socket socket) requires(!usesTls)
      : server_(server), stream_(std::move(socket)), deadline_(stream_.get_executor()) {}
  ~Session() override { server_.ended(this); }

  void start() {
    beast::error_code ignored;
    const std::string address = tcp().socket().remote_endpoint(ignored).address().to_string();
    address_ = normalAddress(address).value_or(address);
    server_.began(this);
    if (server_.stopping()) return close();
    if constexpr (usesTls) {
      phase_ = Phase::handshake;
      armDeadline();
      stream_.async_handshake(ssl::stream_base::server, [self = self()](beast::error_code error) {
        self->deadline_.cancel();
        if (error) return self->close();
        self->readRequest();
      });
    } else {
      readRequest();
    }
  }

  void stop() override {
    asio::post(stream_.get_executor(), [self = self()] {
      // Bytes the system holds for the socket but the read has not taken yet
      // are a request begun as much as those in the buffer.
      beast::error_code ignored;
      const bool nothingArrived = self->buffer_.size() == 0 && self->tcp().socket().available(ignored) == 0;
      const bool nothingBegun = self->phase_ == Phase::handshake || (self->phase_ == Phase::waiting && nothingArrived);
      if (nothingBegun) self->tcp().socket().cancel(ignored);
    });
  }

 private:
  enum class Phase { handshake, waiting, reading, answering, closing };

  std::shared_ptr<Session> self() { return std::static_pointer_cast<Session>(shared_from_this()); }
  beast::tcp_stream& tcp() { return beast::get_lowest_layer(stream_); }

  // The deadline's own timer, rather than the stream's, so that a request that
  // runs out of time is still answered (408) before the connection closes.
  void armDeadline() {
    const unsigned armed = ++deadlines_;
    deadline_.expires_after(requestDeadline);
    deadline_.async_wait([self = self(), armed](beast::error_code error) {
      if (error || armed != self->deadlines_ || self->phase_ == Phase::answering || self->phase_ == Phase::closing)
        return;
      self->timedOut_ = true;
      beast::error_code ignored;
      self->tcp().socket().cancel(ignored);
    });
  }

  void readRequest() {
    if (server_.stopping()) return finish();
    phase_ = Phase::waiting;
    requester_ = address_;
    timedOut_ = false;
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(maxHeaderBytes));
    parser_->body_limit(maxBodyBytes);
    tcp().expires_never();
    armDeadline();
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = self()](beast::error_code error, std::size_t) { self->headerRead(error); });
  }

  void headerRead(beast::error_code error) {
    if (error) return readFailed(error);
    phase_ = Phase::reading;
    // A client that asks first (curl does for a large body) is told to go on.
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      auto goOn = std::make_shared<http::response<http::empty_body>>(http::status::continue_, parser_->get().version());
      http::async_write(stream_, *goOn, [self = self(), goOn](beast::error_code error, std::size_t) {
        if (error) return self->close();
        self->readBody();
      });
      return;
    }
    readBody();
  }

  void readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = self()](beast::error_code error, std::size_t) { self->bodyRead(error); });
  }

  void bodyRead(beast::error_code error) {
    if (error) return readFailed(error);
    deadline_.cancel();
    // The bytes are in the request now; an idle connection keeps no batch's room.
    buffer_.shrink_to_fit();
    answer();
  }

  void readFailed(beast::error_code error) {
    deadline_.cancel();
    const bool nothingArrived = phase_ == Phase::waiting && buffer_.size() == 0;
    if (timedOut_ && !nothingArrived)
      return refuse(408, "the request did not arrive whole within " + std::to_string(requestDeadline.count()) +
                             " seconds: send it again");
    if (error == http::error::header_limit)
      return refuse(413, "the request's headers are larger than the " + std::to_string(maxHeaderBytes / 1024) +
                             " KiB this hub reads");
    if (error == http::error::body_limit)
      return refuse(413, "the request's body is larger than the " + std::to_string(maxBodyBytes / (1024 * 1024)) +
                             " MiB this hub reads");
    if (error.category() == beast::http::make_error_code(http::error::bad_method).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message)
      return refuse(400, "the request is not HTTP/1.1 this hub can read");
    close();  // the client went away, or the hub stops
  }

  // Said before a request was read whole: the connection ends after it.
  void refuse(unsigned status, const std::string& why) {
    phase_ = Phase::answering;
    keepAlive_ = false;
    const bool headerRead = parser_ && parser_->is_header_done();
    logRefusal(headerRead ? std::string(parser_->get().method_string()) : "-",
               headerRead ? view(parser_->get().target()) : "", status, why);
    sendApi(refusal(status, why), false);
  }

  void logRefusal(const std::string& method, std::string_view target, unsigned status, const std::string& why) {
    logLine(requester_ + " " + method + " " + loggedPath(target) + ": " + std::to_string(status) + " " + why);
  }

  void answer() {
    phase_ = Phase::answering;
    const auto& request = parser_->get();
    requester_ = requesterAddress(address_, server_.settings().trustedProxy, view(request["X-Forwarded-For"]));
    keepAlive_ = request.keep_alive() && !server_.stopping();
    const std::string_view target = view(request.target());
    if (target.starts_with(apiPrefix)) return answerApi();
    const bool head = request.method() == http::verb::head;
    if (!head && request.method() != http::verb::get) {
      ApiAnswer refused = refusal(405, "the page's files are read with GET or HEAD");
      refused.allow = "GET, HEAD";
      return sendLogged(refused, false);
    }
    if (!server_.settings().page)
      return sendLogged(
          refusal(404, "this hub serves no page: start it with --page and the folder of the page's build"), head);
    auto opened = openPageFile(*server_.settings().page, target);
    if (auto* notServed = std::get_if<NotServed>(&opened))
      return sendLogged(refusal(notServed->status, notServed->why), head);
    sendFile(std::get<PageFile>(std::move(opened)), head);
  }

  // The store's work on its own threads; the answer is written back here.
  void answerApi() {
    auto& request = parser_->get();
    // The body moves to the store's thread: a batch waiting for one is held once, not twice.
    ApiRequest asked{std::string(request.method_string()), std::string(request.target()),
                     std::string(request[http::field::authorization]), std::move(request.body()), requester_};
    const bool head = request.method() == http::verb::head;
    // The connection's own threads must not end while its answer is being made.
    auto keepRunning = asio::make_work_guard(stream_.get_executor());
    asio::post(server_.storeWork(), [self = self(), asked = std::move(asked), head, keepRunning] {
      ApiAnswer answer;
      try {
        answer = self->server_.api().answer(asked);
      } catch (const std::exception& failure) {
        answer = refusal(500, "the hub failed to answer; its log says why");
        answer.refusal = std::string("the hub failed: ") + failure.what();
      }
      asio::post(self->stream_.get_executor(),
                 [self, answer = std::move(answer), head] { self->sendLogged(answer, head); });
    });
  }

  void sendLogged(const ApiAnswer& answer, bool head) {
    if (answer.status >= 400) {
      const auto& request = parser_->get();
      logRefusal(std::string(request.method_string()), view(request.target()), answer.status, answer.refusal);
    }
    sendApi(answer, head);
  }

  void sendApi(const ApiAnswer& answer, bool head) {
    http::response<http::string_body> response{static_cast<http::status>(answer.status), version()};
    response.set(http::field::content_type, "application/json");
    // Tokens pass through these answers: no cache keeps them.
    response.set(http::field::cache_control, "no-store");
    if (answer.retryAfterSeconds) response.set(http::field::retry_after, std::to_string(*answer.retryAfterSeconds));
    if (!answer.allow.empty()) response.set(http::field::allow, answer.allow);
    response.keep_alive(keepAlive_);
    response.content_length(answer.body.size());
    if (!head) response.body() = answer.body;
    send(std::move(response));
  }

  void sendFile(PageFile page, bool head) {
    // Every file checked again at each load, so that a new build of the page
    // (its service worker above all) reaches the tablets at once, and sent
    // again only when it changed.
    auto headers = [&](auto& response) {
      response.set(http::field::content_type, beast::string_view(page.contentType.data(), page.contentType.size()));
      response.set(http::field::cache_control, "no-cache");
      response.set(http::field::etag, page.entityTag);
      response.set("X-Content-Type-Options", "nosniff");
      response.keep_alive(keepAlive_);
    };
    if (view(parser_->get()[http::field::if_none_match]) == page.entityTag) {
      http::response<http::empty_body> response{http::status::not_modified, version()};
      headers(response);
      return send(std::move(response));
    }
    if (head) {
      http::response<http::empty_body> response{http::status::ok, version()};
      headers(response);
      response.content_length(page.file.size());
      return send(std::move(response));
    }
    http::response<http::file_body> response{http::status::ok, version()};
    headers(response);
    beast::file file;
    beast::error_code error;
    file.native_handle(page.file.release());
    response.body().reset(std::move(file), error);
    if (error) return sendLogged(refusal(500, "the hub cannot read its page's file " + page.name), false);
    response.prepare_payload();
    send(std::move(response));
  }

  unsigned version() const { return parser_ && parser_->is_header_done() ? parser_->get().version() : 11; }

  template <class Body>
  void send(http::response<Body>&& response) {
    auto message = std::make_shared<http::response<Body>>(std::move(response));
    auto serializer = std::make_shared<http::response_serializer<Body>>(*message);
    writeSome(message, serializer);
  }

  // A part at a time, each within its own time, so that a large file reaches
  // a slow tablet while a client that reads nothing is let go.
  template <class Body>
  void writeSome(const std::shared_ptr<http::response<Body>>& message,
                 const std::shared_ptr<http::response_serializer<Body>>& serializer) {
    tcp().expires_after(std::chrono::seconds(writeIdleSeconds));
    http::async_write_some(stream_, *serializer,
                           [self = self(), message, serializer](beast::error_code error, std::size_t) {
                             if (error) return self->close();
                             if (!serializer->is_done()) return self->writeSome(message, serializer);
                             self->answered();
                           });
  }

  void answered() {
    if (keepAlive_ && !server_.stopping()) return readRequest();
    finish();
  }

  // The hub has said its last: the client is given a moment to read it before
  // the connection closes (closing with its request unread would reset it).
  void finish() {
    phase_ = Phase::closing;
    tcp().expires_after(closingPatience);
    if constexpr (usesTls) {
      stream_.async_shutdown([self = self()](beast::error_code) { self->close(); });
    } else {
      beast::error_code ignored;
      tcp().socket().shutdown(Tcp::socket::shutdown_send, ignored);
      drain();
    }
  }

  void drain() {
    tcp().async_read_some(asio::buffer(drained_), [self = self()](beast::error_code error, std::size_t) {
      if (error) return self->close();
      self->drain();
    });
  }

  void close() {
    phase_ = Phase::closing;
    deadline_.cancel();
    beast::error_code ignored;
    tcp().socket().close(ignored);
  }

  Server& server_;
  Stream stream_;
  asio::steady_timer deadline_;
  unsigned deadlines_ = 0;
  bool timedOut_ = false;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  Phase phase_ = Phase::waiting;
  bool keepAlive_ = false;
  std::string address_;    // the connection's
  std::string requester_;  // the request's (behind a trusted proxy, its client's)
  std::array<char, 4096> drained_{};
};

// Enough descriptors for every connection the hub keeps open, and the store's.
void allowOpenConnections() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  const rlim_t wanted = mostOpenConnections + 256;
  if (limit.rlim_cur >= wanted) return;
  limit.rlim_cur = std::min(wanted, limit.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

Outcome<> useTls(ssl::context& tls, const TlsFiles& files) {
  tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                  ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1 | ssl::context::single_dh_use);
  beast::error_code error;
  if (tls.use_certificate_chain_file(files.certificate, error))
    return Failure{"cannot use the certificate " + files.certificate + ": " + error.message()};
  // OpenSSL checks here that the key is the certificate's ("key values mismatch").
  if (tls.use_private_key_file(files.key, ssl::context::pem, error))
    return Failure{"cannot use the key " + files.key + ": " + error.message()};
  return {};
}

Outcome<> Server::open() {
  if (settings_.tls)
    if (Outcome<> used = useTls(tls_, *settings_.tls); !used) return used;
  const std::string shown = shownAddress(settings_.listen);
  beast::error_code error;
  Tcp::resolver resolver(io_);
  const auto endpoints = resolver.resolve(settings_.listen.host, std::to_string(settings_.listen.port),
                                          Tcp::resolver::passive | Tcp::resolver::numeric_service, error);
  if (error || endpoints.empty()) return Failure{"cannot listen on " + shown + ": " + error.message()};
  const Tcp::endpoint endpoint = endpoints.begin()->endpoint();
  if (acceptor_.open(endpoint.protocol(), error) ||
      acceptor_.set_option(asio::socket_base::reuse_address(true), error) || acceptor_.bind(endpoint, error) ||
      acceptor_.listen(asio::socket_base::max_listen_connections, error))
    return Failure{"cannot listen on " + shown + ": " + error.message()};
  allowOpenConnections();
  return {};
}

void Server::run(std::ostream& out) {
  const ListenAddress bound{settings_.listen.host, acceptor_.local_endpoint().port()};
  logLine(std::string("serving ") + (settings_.tls ? "https" : "http") + "://" + shownAddress(bound) + "/" +
          (settings_.page ? " with the page in " + settings_.page->string() : " without a page"));
  out << "listening on " << shownAddress(bound) << std::endl;
  stopOnSignal();
  asio::post(acceptStrand_, [this] { accept(); });
  auto work = [this] {
    for (;;) {
      try {
        io_.run();
        return;
      } catch (const std::exception& failure) {
        logLine(std::string("a connection failed: ") + failure.what());
      }
    }
  };
  std::vector<std::thread> threads;
  for (int i = 1; i < networkThreads; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  storeWork_.join();
  logLine("stopped");
}

void Server::stopOnSignal() {
  signals_.async_wait([this](beast::error_code error, int signal) {
    if (error) return;
    stopping_ = true;
    // Said once the hub takes no more connections, so that the line means it.
    asio::post(acceptStrand_, [this, signal] {
      beast::error_code ignored;
      acceptor_.close(ignored);
      acceptRetry_.cancel();
      logLine(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") +
              ": no new connections; the requests in flight are answered");
    });
    std::lock_guard lock(connectionsMutex_);
    for (Connection* connection : connections_)
      if (auto alive = connection->weak_from_this().lock()) alive->stop();
  });
}

void Server::accept() {
  if (stopping_) return;
  if (open_ >= mostOpenConnections) {
    acceptPaused_ = true;
    return;
  }
  acceptor_.async_accept(asio::make_strand(io_), [this](beast::error_code error, Tcp::socket socket) {
    if (error == asio::error::operation_aborted || stopping_) return;
    if (error) {
      // Out of descriptors, most likely: a moment later, rather than at once and again.
      logLine("cannot accept a connection: " + error.message());
      acceptRetry_.expires_after(std::chrono::milliseconds(200));
      acceptRetry_.async_wait([this](beast::error_code waited) {
        if (!waited) accept();
      });
      return;
    }
    accepted(std::move(socket));
    accept();
  });
}

void Server::accepted(Tcp::socket socket) {
  ++open_;
  if (settings_.tls)
    std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, std::move(socket), &tls_)->start();
  else
    std::make_shared<Session<beast::tcp_stream>>(*this, std::move(socket))->start();
}

void Server::began(Connection* connection) {
  std::lock_guard lock(connectionsMutex_);
  connections_.insert(connection);
}

void Server::ended(Connection* connection) {
  {
    std::lock_guard lock(connectionsMutex_);
    connections_.erase(connection);
  }
  --open_;
  asio::post(acceptStrand_, [this] {
    if (acceptPaused_ && open_ < mostOpenConnections) {
      acceptPaused_ = false;
      accept();
    }
  });
}

}  // namespace

int serve(Store& store, const ServerSettings& settings, std::ostream& out) {
  {
    Server server(store, settings);
    if (Outcome<> opened = server.open(); !opened) {
      logLine(opened.problem());
      return 1;
    }
    server.run(out);
    // Stopped, its threads ended. A second SIGTERM (a service manager's, a
    // second Ctrl+C) while the server and then the store close must not end
    // the hub half way, with another status: from here on it is not heard,
    // held back while the server's own handler goes, then ignored.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGTERM);
    sigaddset(&quitSignals, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &quitSignals, nullptr);
  }
  std::signal(SIGTERM, SIG_IGN);
  std::signal(SIGINT, SIG_IGN);
  return 0;
}

}  // namespace suite::hub
