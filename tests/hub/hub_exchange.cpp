// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/hub/hub_exchange.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <cctype>

namespace suite::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;

namespace {

// Far above a loopback answer, and above the hub's own 10 s for a request.
constexpr auto exchangePatience = std::chrono::seconds(60);

// Gives header names the one case that `Exchanged::header` is asked in. The cast to unsigned char
// is needed because tolower is undefined for a negative char.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Works alike on a plain and a TLS stream, which must be connected already and, for TLS, past its
// handshake. The finished write starts the read, and the read fills the answer. The callbacks hold
// locals by reference, which holds good because io.run() returns only when no callback is left to
// run.
template <class Stream>
Exchanged exchangeOn(Stream& stream, asio::io_context& io, const std::string& request) {
  Exchanged answer;
  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // A HEAD's answer may announce a Content-Length with no body after it. Without the skip the
  // parser would wait for those bytes until the patience ran out.
  parser.skip(request.rfind("HEAD ", 0) == 0);
  const auto fail = [&](const beast::error_code& error) { answer.failure = error.message(); };
  auto read = [&] {
    http::async_read(stream, buffer, parser, [&](const beast::error_code& error, std::size_t) {
      if (error) return fail(error);
      const auto& message = parser.get();
      answer.status = static_cast<int>(message.result_int());
      // A field sent twice keeps its last value, as each one overwrites the entry of that name.
      for (const auto& field : message)
        answer.headers[lower(std::string(field.name_string()))] = std::string(field.value());
      answer.body = message.body();
    });
  };
  asio::async_write(stream, asio::buffer(request), [&](const beast::error_code& error, std::size_t) {
    // A hub that refuses a request before reading it all may close while it is written: its answer still counts.
    if (error && error != asio::error::broken_pipe && error != asio::error::connection_reset) return fail(error);
    read();
  });
  io.run();
  return answer;
}

}  // namespace

std::string requestText(const std::string& method, const std::string& target, const std::string& body,
                        const std::vector<std::string>& headers) {
  std::string text = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (const std::string& header : headers) text += header + "\r\n";
  // A POST without a body still says "Content-Length: 0"; a GET without one has no length line.
  if (!body.empty() || method == "POST") text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return text + "\r\n" + body;
}

// Failures to connect, trust or shake hands come back as status 0 with the reason in `failure`.
// The host must be a numeric address, since make_address looks up no names.
Exchanged askHub(const HubAddress& hub, const std::string& request, const std::string& trustedCertificate) {
  asio::io_context io;
  beast::error_code error;
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(hub.host, error), hub.port);
  if (error) return {0, {}, {}, "bad address " + hub.host};
  if (trustedCertificate.empty()) {
    beast::tcp_stream stream(io);
    stream.expires_after(exchangePatience);
    if (stream.socket().connect(endpoint, error)) return {0, {}, {}, error.message()};
    return exchangeOn(stream, io, request);
  }
  ssl::context tls(ssl::context::tls_client);
  tls.load_verify_file(trustedCertificate, error);
  if (error) return {0, {}, {}, "cannot trust " + trustedCertificate + ": " + error.message()};
  tls.set_verify_mode(ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(io, tls);
  // verify_peer checks only that the certificate is trusted; this also ties it to the address
  // dialled.
  stream.set_verify_callback(ssl::host_name_verification(hub.host));
  // The time runs from here, so the handshake and the exchange share the one patience.
  beast::get_lowest_layer(stream).expires_after(exchangePatience);
  if (beast::get_lowest_layer(stream).socket().connect(endpoint, error)) return {0, {}, {}, error.message()};
  Exchanged answer;
  stream.async_handshake(ssl::stream_base::client, [&](const beast::error_code& shaken) {
    if (shaken) answer.failure = "TLS handshake: " + shaken.message();
  });
  io.run();
  if (!answer.failure.empty()) return answer;
  // The handshake's run() ended for want of work and left the context stopped. Without the
  // restart, the run() in exchangeOn would return at once with neither a status nor a failure.
  io.restart();
  return exchangeOn(stream, io, request);
}

RawConnection::RawConnection(const HubAddress& hub) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(hub.port);
  if (::inet_pton(AF_INET, hub.host.c_str(), &address.sin_addr) != 1) return;
  // Close-on-exec keeps the socket out of programs the test starts, where a copy would hold the
  // connection open after the destructor closed this one.
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ >= 0 && ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(socket_);
    socket_ = -1;
  }
}

RawConnection::~RawConnection() {
  if (socket_ >= 0) ::close(socket_);
}

// A part sent counts as failure. MSG_NOSIGNAL makes writing to a closed connection return false
// where SIGPIPE would end the test program.
bool RawConnection::send(const std::string& bytes) {
  return socket_ >= 0 &&
         ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::readToEnd(std::chrono::seconds patience) { return readUntil({}, patience); }

// The patience covers the whole read: `left` shrinks on each turn, so bytes that trickle in don't
// extend it. The whole text is searched each time, so an ending split over two reads is found. The
// result may run on past the ending, or be only a part if time ran out.
std::string RawConnection::readUntil(const std::string& ending, std::chrono::seconds patience) {
  std::string said;
  const auto until = std::chrono::steady_clock::now() + patience;
  while (socket_ >= 0 && (ending.empty() || said.find(ending) == std::string::npos)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd readable{socket_, POLLIN, 0};
    // The check for time left comes first because poll takes a negative timeout as no limit.
    if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t read = ::recv(socket_, buffer, sizeof buffer, 0);
    if (read <= 0) break;
    said.append(buffer, static_cast<std::size_t>(read));
  }
  return said;
}

// poll reports bytes and a close alike, so one recv tells them apart: 0 is an orderly close, 1 a
// byte written, -1 an error such as a reset. Only the first gives true.
bool RawConnection::closedSilently(std::chrono::seconds patience) {
  pollfd readable{socket_, POLLIN, 0};
  if (socket_ < 0 || ::poll(&readable, 1, static_cast<int>(patience.count() * 1000)) <= 0) return false;
  char byte;
  return ::recv(socket_, &byte, 1, 0) == 0;
}

}  // namespace suite::testing
