// SPDX-License-Identifier: GPL-3.0-or-later
// The games a device has not yet seen acknowledged by its class hub: the
// record's games whose numbers the membership file does not hold. The record
// keeps every game whatever happens to the network; the outbox is only what
// the record has and the hub does not.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "record/kept_game.h"
#include "sync/membership.h"

namespace suite {

struct Outbox {
  Membership membership;
  std::vector<KeptGame> waiting;  // in the order they were kept
  // Set when the record was forgotten since the device joined: its games are
  // a new device's, which the class does not know; nothing is sent.
  std::string forgotten;
};

// Nothing when the device has joined no class.
Outcome<std::optional<Outbox>> readOutbox(const std::string& recordFile);

}  // namespace suite
