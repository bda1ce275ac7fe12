// SPDX-License-Identifier: GPL-3.0-or-later
// One request to a hub, answered or not within a generous limit, for the
// tests that look at a single answer rather than a class's sync.
#pragma once

#include <string>

#include "tests/support/hub_class.h"

namespace suite::testing {

struct HubReply {
  int status = 0;  // 0: no answer (`failure` says why)
  std::string body;
  std::string retryAfter;  // the header's value; empty when none
  std::string failure;
};

// `method` "GET" or "POST"; `token` empty sends no Authorization.
HubReply hubRequest(const HubAddress& hub, const std::string& method, const std::string& target,
                    const std::string& body = {}, const std::string& token = {});

}  // namespace suite::testing
