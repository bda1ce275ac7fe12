// SPDX-License-Identifier: GPL-3.0-or-later
// Sends what waits in the outbox to the class hub, in batches, and marks the
// games the hub says it holds. A game the hub has not acknowledged is sent
// again later: the hub keeps a game sent twice once, so nothing is lost on the
// way and nothing doubled.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "base/outcome.h"
#include "sync/hub_client.h"

namespace suite {

// Small enough that a batch on a slow school network is sent well within a
// request's deadline, and that one lost answer costs little to send again.
inline constexpr std::size_t gamesPerBatch = 10;

struct SyncRound {
  enum class Next {
    done,     // nothing waits (or the device has joined no class)
    retry,    // the network or the hub failed for now: try again after a while
    refused,  // the hub refuses this device or its games: trying again the same way cannot help
  };
  Next next = Next::done;
  std::size_t acknowledged = 0;  // in this round
  std::size_t waiting = 0;       // after it
  std::string problem;           // why games still wait; empty when none do
  std::optional<std::chrono::seconds> retryAfter;
};

// One pass over the outbox of the record at `recordFile`. Every request is
// bounded by hubRequestDeadline and, when given, by `until` for the pass as a
// whole; all of them end at once when `client` is stopped.
SyncRound syncRound(const std::string& recordFile, HubClient& client,
                    std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);

// Rounds, with the backoff between them, until nothing waits, the hub refuses,
// or `until` has passed; the failure says how many games wait and why.
Outcome<> syncUntilAcknowledged(const std::string& recordFile, HubClient& client,
                                std::chrono::steady_clock::time_point until);

}  // namespace suite
