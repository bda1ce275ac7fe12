// SPDX-License-Identifier: GPL-3.0-or-later
// The two requests a device makes of its class hub, and what their answers
// mean for it: a join, and a batch of games. Below the record: a benchmark or
// a fault test can play a thousand devices with these and no record files.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "record/kept_game.h"
#include "sync/hub_client.h"

namespace suite {

struct JoinAnswer {
  std::int64_t classId = 0;
  std::string className;
  std::string token;  // 64 lower-case hex digits
};

// POST the join code for the device `device` (its record's id) named `deviceName`.
Outcome<JoinAnswer> requestJoin(HubClient& client, const HubEndpoint& hub, const std::string& code,
                                const std::string& device, const std::string& deviceName,
                                std::chrono::milliseconds deadline = hubRequestDeadline);

struct BatchAnswer {
  enum class Kind {
    held,           // the hub answered; `held` are the batch's games it holds
    retry,          // no answer, or the hub cannot take them now: send them again later
    deviceRefused,  // the token is unknown or the device revoked: only a new join helps
    gamesRefused,   // the hub refuses the games themselves: sending them again cannot help
  };
  Kind kind = Kind::retry;
  std::vector<std::int64_t> held;  // their numbers, only those of the batch
  std::string problem;             // for every kind but held
  std::optional<std::chrono::seconds> retryAfter;
};

// POST the games (each with its problems) as one batch with the device's token.
BatchAnswer postGames(HubClient& client, const HubEndpoint& hub, const std::string& token,
                      std::span<const KeptGame> games, std::chrono::milliseconds deadline = hubRequestDeadline);

}  // namespace suite
