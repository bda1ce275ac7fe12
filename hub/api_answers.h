// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's answers to its devices' and readers' requests (record/hub_protocol.h),
// apart from how they arrive: a request's few parts in, a status and a JSON
// body out. The store's work happens here, so it runs on the store's threads.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "hub/join_throttle.h"
#include "hub/store.h"

namespace suite::hub {

struct ApiRequest {
  std::string method;  // "GET", "POST", ...
  std::string target;  // the path under /api/, and any query
  std::string authorization;
  std::string body;
  std::string address;  // the requester's, which join codes are counted by
};

struct ApiAnswer {
  unsigned status = 200;
  std::string body;  // JSON
  std::optional<int> retryAfterSeconds;
  std::string allow;  // for 405: the methods the path takes
  // For the log when the request was refused: the reason, never a secret.
  std::string refusal;
};

// How long a device is asked to wait while the store cannot be reached.
inline constexpr int storeRetryAfterSeconds = 5;

class Api {
 public:
  // `now` is the wall clock the store stamps joins and games with.
  Api(
      Store& store, JoinThrottle& throttle, std::function<std::time_t()> now = [] { return std::time(nullptr); })
      : store_(store), throttle_(throttle), now_(std::move(now)) {}

  ApiAnswer answer(const ApiRequest& request);

 private:
  ApiAnswer join(const ApiRequest& request);
  ApiAnswer keepGames(const ApiRequest& request);
  ApiAnswer classGames(const ApiRequest& request, std::int64_t classId);
  ApiAnswer status();

  Store& store_;
  JoinThrottle& throttle_;
  std::function<std::time_t()> now_;
};

// A refusal: its status and {"error": why}.
ApiAnswer refusal(unsigned status, const std::string& why);

}  // namespace suite::hub
