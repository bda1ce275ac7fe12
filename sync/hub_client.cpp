// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_client.h"

#include <openssl/ssl.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <charconv>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "record/hub_protocol.h"

namespace suite {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Tcp = asio::ip::tcp;

// What one exchange left: its answer, or the step it failed at and why.
struct Exchanged {
  // Turns true only when the whole answer is in response. If it is still false and failedAt is
  // empty too, no step failed: the run ended first, by the deadline or by stop().
  bool done = false;
  std::string failedAt;  // "reach", "trust", "handshake", "send", "read"
  beast::error_code error;
  HubResponse response;
};

// One request on one connection, each step started from the last one's
// handler; the io_context that runs it bounds it and can stop it.
template <typename Stream>
class Exchange {
 public:
  // Keeps references to all five arguments, so they must outlive the exchange, and the exchange
  // itself must stay where it is while handlers can run, since they hold its address.
  Exchange(Stream& stream, Tcp::resolver& resolver, const HubUrl& url, http::request<http::string_body>& request,
           Exchanged& result)
      : stream_(stream), resolver_(resolver), url_(url), request_(request), result_(result) {
    // An answer over either limit ends the read with an error, and so counts as a failure at
    // "read".
    parser_.header_limit(static_cast<std::uint32_t>(hub::maxHeaderBytes));
    parser_.body_limit(hub::maxBodyBytes);
  }

  // Only queues the name lookup; the rest happens while the io_context runs. A handler that meets
  // a failure starts no further step, which leaves the context without work and ends the run
  // before the deadline.
  void start() {
    resolver_.async_resolve(url_.host, url_.port, [this](beast::error_code error, Tcp::resolver::results_type found) {
      if (failed("reach", error)) return;
      // The lowest layer is the TCP stream for either kind of Stream, so one connect serves http
      // and https; it tries the found addresses in turn until one accepts.
      beast::get_lowest_layer(stream_).async_connect(found, [this](beast::error_code error, const Tcp::endpoint&) {
        if (failed("reach", error)) return;
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
          stream_.async_handshake(asio::ssl::stream_base::client, [this](beast::error_code error) {
            // A certificate refused is the adult's to act on; any other failure is the connection's.
            const bool refused = SSL_get_verify_result(stream_.native_handle()) != X509_V_OK;
            if (!failed(refused ? "trust" : "handshake", error)) write();
          });
        } else {
          write();
        }
      });
    });
  }

 private:
  // A true answer tells the handler to return at once. Without an error the result is left
  // untouched.
  bool failed(const char* step, beast::error_code error) {
    if (!error) return false;
    result_.failedAt = step;
    result_.error = error;
    return true;
  }

  // Runs after the connect for http but only after a successful handshake for https, so the
  // request and its token are not sent to a hub whose certificate was refused.
  void write() {
    http::async_write(stream_, request_, [this](beast::error_code error, std::size_t) {
      if (failed("send", error)) return;
      http::async_read(stream_, buffer_, parser_, [this](beast::error_code error, std::size_t) {
        if (failed("read", error)) return;
        const auto& answer = parser_.get();
        result_.response.status = static_cast<int>(answer.result_int());
        result_.response.body = answer.body();
        // Retry-After counts only when its whole value is a number of seconds from 0 up: "120"
        // gives 120 s. from_chars would read "1.5" as 1, so the check on end is what turns it
        // away; a date leaves retryAfter empty as well.
        const auto retry = answer.find(http::field::retry_after);
        if (retry != answer.end()) {
          const std::string_view value(retry->value().data(), retry->value().size());
          long seconds = 0;
          const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), seconds);
          if (code == std::errc() && end == value.data() + value.size() && seconds >= 0)
            result_.response.retryAfter = std::chrono::seconds(seconds);
        }
        result_.done = true;
      });
    });
  }

  Stream& stream_;
  Tcp::resolver& resolver_;
  const HubUrl& url_;
  http::request<http::string_body>& request_;
  Exchanged& result_;
  // The buffer and the parser are members because the read goes on after write() has returned.
  beast::flat_buffer buffer_;
  http::response_parser<http::string_body> parser_;
};

std::string withoutPeriod(std::string text) {
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Needs a result with failedAt set: what is not "reach", "trust" or "handshake" falls through to
// the last line, where "send" blames the request and anything else the answer.
std::string why(const Exchanged& result, const HubEndpoint& hub) {
  const std::string at = "the hub at " + hub.url.text;
  const std::string reason = withoutPeriod(result.error.message());
  if (result.failedAt == "reach") return "cannot reach " + at + ": " + reason;
  if (result.failedAt == "trust")
    return at + " is not trusted (" + reason + "): " +
           (hub.caFile.empty()
                ? "if the school has a certificate authority of its own, give its certificate with "
                  "--hub-ca FILE"
                : "its certificate is not signed by the authority in " + hub.caFile + " for the name " + hub.url.host);
  if (result.failedAt == "handshake")
    return "cannot talk https with " + at + " (" + reason + "): is it served over https, and its address right?";
  return at + " broke off the " + (result.failedAt == "send" ? "request" : "answer") + ": " + reason;
}

}  // namespace

// Checks the address first, then whether a certificate file makes sense for it, then the file.
// Only the file's presence is tested here; its contents are first read in send().
Outcome<HubEndpoint> hubEndpoint(const std::string& url, const std::string& caFile) {
  Outcome<HubUrl> parsed = parseHubUrl(url);
  if (!parsed) return Failure{parsed.problem()};
  HubEndpoint hub{*std::move(parsed), {}};
  if (caFile.empty()) return hub;
  if (!hub.url.https) return Failure{"--hub-ca is for a hub at an https:// address, not " + url};
  std::error_code error;
  // Both file calls report through the error code instead of throwing, so a bad path becomes a
  // Failure.
  const std::filesystem::path absolute = std::filesystem::absolute(caFile, error);
  if (error || !std::filesystem::is_regular_file(absolute, error))
    return Failure{"--hub-ca: there is no certificate file " + caFile};
  hub.caFile = absolute.string();
  return hub;
}

// Blocks the calling thread until the exchange ends, the deadline passes or stop() is called from
// another thread. Each call builds its own context, connection and TLS settings, so only the stop
// flag carries over between requests.
Outcome<HubResponse> HubClient::send(const HubEndpoint& hub, const HubRequest& request,
                                     std::chrono::milliseconds deadline) {
  // Any method but "POST" is sent as a GET. The hub's folder goes in front of the path, so
  // "/school/hub" and "/api/v1/games" make "/school/hub/api/v1/games"; 11 is HTTP/1.1.
  http::request<http::string_body> message(request.method == "POST" ? http::verb::post : http::verb::get,
                                           hub.url.path + request.path, 11);
  message.set(http::field::host, hostHeader(hub.url));
  message.set(http::field::user_agent, "arithmetic-suite");
  message.set(http::field::accept, "application/json");
  if (!request.token.empty()) message.set(http::field::authorization, "Bearer " + request.token);
  if (!request.body.empty() || request.method == "POST") {
    message.set(http::field::content_type, "application/json");
    message.body() = request.body;
  }
  message.keep_alive(false);
  // Must follow the body, since it works out the Content-Length from it.
  message.prepare_payload();

  asio::io_context context;
  asio::ssl::context tls(asio::ssl::context::tls_client);
  if (hub.url.https) {
    beast::error_code error;
    tls.set_verify_mode(asio::ssl::verify_peer);
    // One source of trust or the other, not both: with a caFile the system's authorities are not
    // loaded, so a certificate they signed does not pass on that ground.
    if (hub.caFile.empty()) {
      tls.set_default_verify_paths(error);
    } else {
      tls.load_verify_file(hub.caFile, error);
    }
    if (error)
      return Failure{"cannot read the certificate authority " + (hub.caFile.empty() ? "of the system" : hub.caFile) +
                     ": " + withoutPeriod(error.message())};
  }
  Tcp::resolver resolver(context);
  Exchanged result;
  beast::tcp_stream plain(context);
  beast::ssl_stream<beast::tcp_stream> secure(context, tls);
  // Only the exchange for the hub's scheme is made, in place, because its handlers keep its
  // address. These come after the context, streams and result they refer to, and so are destroyed
  // before them.
  std::optional<Exchange<beast::tcp_stream>> plainExchange;
  std::optional<Exchange<beast::ssl_stream<beast::tcp_stream>>> secureExchange;
  if (hub.url.https) {
    // The name the certificate must be for, and the name the hub is asked for (SNI).
    secure.set_verify_callback(asio::ssl::host_name_verification(hub.url.host));
    SSL_set_tlsext_host_name(secure.native_handle(), hub.url.host.c_str());
    secureExchange.emplace(secure, resolver, hub.url, message, result).start();
  } else {
    plainExchange.emplace(plain, resolver, hub.url, message, result).start();
  }
  {
    // The check and the setting of running_ share one lock, so a stop() from another thread either
    // is seen here or finds the context to stop. A context stopped before run_for makes it return
    // at once.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopped_) return Failure{"the sync was stopped"};
    running_ = &context;
  }
  context.run_for(deadline);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Cleared under the lock before the local context goes away, so stop() cannot reach a
    // destroyed one. A stop also wins over an answer that has just arrived.
    running_ = nullptr;
    if (stopped_) return Failure{"the sync was stopped"};
  }
  if (result.done) return std::move(result.response);
  if (!result.failedAt.empty()) return Failure{why(result, hub)};
  // The deadline is cut to whole seconds here: 1500 ms reads as 1 s.
  return Failure{"the hub at " + hub.url.text + " did not answer within " +
                 std::to_string(std::chrono::duration_cast<std::chrono::seconds>(deadline).count()) + " s"};
}

// Final for this client: nothing sets stopped_ back, so later sends fail before their context
// runs.
void HubClient::stop() {
  const std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = true;
  if (running_) running_->stop();
}

bool HubClient::stopped() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return stopped_;
}

// Parses without exceptions: a body that is not JSON, such as a proxy's HTML page, is no object
// and falls to the status line, as in "the hub answered 502".
std::string hubRefusal(const HubResponse& response) {
  const nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
  if (body.is_object() && body.contains(std::string(hub::errorKey)) && body[std::string(hub::errorKey)].is_string())
    return body[std::string(hub::errorKey)].get<std::string>();
  return "the hub answered " + std::to_string(response.status) +
         (response.status >= 300 && response.status < 400 ? " (a redirect, which is not followed)" : "");
}

}  // namespace suite
