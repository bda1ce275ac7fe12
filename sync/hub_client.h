// SPDX-License-Identifier: GPL-3.0-or-later
// One request to a class hub and its answer, over http:// or https://, every
// request bounded by a deadline, and stoppable from another thread, so that a
// window that closes never waits for a hub that does not answer. Redirects are
// not followed: a hub that moved is the adult's to type again. https trusts
// the system's certificate authorities, or only the school's own (--hub-ca).
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "sync/hub_url.h"

namespace boost::asio {
class io_context;
}

namespace suite {

// Every request to the hub is bounded so unless told otherwise: a hub that
// takes longer (its own deadline for a request is 10 s) is as good as gone,
// and the games wait for the next try.
inline constexpr std::chrono::seconds hubRequestDeadline{15};

struct HubEndpoint {
  HubUrl url;
  std::string caFile;  // empty: the system's certificate authorities
};

// The hub's address and its certificate authority as an adult gave them
// (the file's path made absolute, so that a later start from another folder
// finds it), or why they cannot be used.
Outcome<HubEndpoint> hubEndpoint(const std::string& url, const std::string& caFile);

struct HubRequest {
  std::string method;  // "GET" or "POST"
  std::string path;    // under the hub's address, as in "/api/v1/games"
  std::string body;    // JSON; empty for a GET
  std::string token;   // sent as "Authorization: Bearer"; empty: none
};

struct HubResponse {
  int status = 0;
  std::string body;
  std::optional<std::chrono::seconds> retryAfter;  // the hub's Retry-After, in seconds
};

// A request that never got an answer (no network, refused, not trusted, too
// slow, stopped) is a Failure; any answer, 4xx and 5xx too, is a HubResponse.
// One request at a time: a device that syncs on several threads has a client on each.
class HubClient {
 public:
  HubClient() = default;
  HubClient(const HubClient&) = delete;
  HubClient& operator=(const HubClient&) = delete;

  Outcome<HubResponse> send(const HubEndpoint& hub, const HubRequest& request, std::chrono::milliseconds deadline);

  // From any thread: the request in flight ends at once, and so does every later one.
  void stop();
  bool stopped() const;

 private:
  mutable std::mutex mutex_;
  bool stopped_ = false;
  boost::asio::io_context* running_ = nullptr;  // the request in flight's
};

// The sentence an error body of the hub holds ({"error": "..."}), else a
// line naming the status.
std::string hubRefusal(const HubResponse& response);

}  // namespace suite
