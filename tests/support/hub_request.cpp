// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/hub_request.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace suite::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Far above what a loopback answer takes, and above the hub's own 10 s for a request.
constexpr auto replyPatience = std::chrono::seconds(30);

}  // namespace

// Blocks until the exchange is over, on a connection of its own. Connect, write and read are
// chained, each handler starting the next; the first failure ends the chain with status 0 and its
// message in `failure`.
HubReply hubRequest(const HubAddress& hub, const std::string& method, const std::string& target,
                    const std::string& body, const std::string& token) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  beast::flat_buffer buffer;
  http::request<http::string_body> request{http::string_to_verb(method), target, 11};
  request.set(http::field::host, hub.host + ":" + std::to_string(hub.port));
  if (!token.empty()) request.set(http::field::authorization, "Bearer " + token);
  if (!body.empty()) request.set(http::field::content_type, "application/json");
  request.body() = body;
  // Sets Content-Length from the body, so it must follow the body's assignment.
  request.prepare_payload();
  http::response<http::string_body> response;
  HubReply reply;
  const auto fail = [&reply](const boost::system::error_code& error) { reply.failure = error.message(); };
  // Set once, so the 30 seconds cover connect, write and read together. The stream's timeout acts
  // only on asynchronous operations, which is why a blocking function uses them.
  stream.expires_after(replyPatience);
  boost::system::error_code bad;
  // make_address takes numeric addresses only; a host name such as "localhost" ends as a bad
  // address.
  const asio::ip::tcp::endpoint endpoint(asio::ip::make_address(hub.host, bad), hub.port);
  if (bad) return {0, {}, {}, "bad address " + hub.host};
  stream.async_connect(endpoint, [&](const boost::system::error_code& error) {
    if (error) return fail(error);
    http::async_write(stream, request, [&](const boost::system::error_code& error, std::size_t) {
      if (error) return fail(error);
      http::async_read(stream, buffer, response, [&](const boost::system::error_code& error, std::size_t) {
        if (error) return fail(error);
        reply.status = static_cast<int>(response.result_int());
        reply.body = response.body();
        if (const auto field = response.find(http::field::retry_after); field != response.end())
          reply.retryAfter = std::string(field->value());
      });
    });
  });
  // The handlers hold references to this function's locals, which is sound because run() returns
  // only when no work is left.
  io.run();
  return reply;
}

}  // namespace suite::testing
