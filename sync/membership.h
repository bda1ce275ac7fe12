// SPDX-License-Identifier: GPL-3.0-or-later
// A device's membership of a class hub, in a file of its own beside the record
// (results.sqlite3 -> results-hub.sqlite3, 0600 in the record's 0700 folder),
// so that the record's own layout does not change: where the hub is, the
// class, the device token that lets it post, the device id it joined with,
// the game numbers the hub has acknowledged and the last good sync. The token
// is kept here and nowhere else.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/outcome.h"

namespace suite {

struct Membership {
  std::string hubUrl;  // as the adult typed it
  std::string caFile;  // the school's own certificate authority; empty: the system's
  std::int64_t classId = 0;
  std::string className;
  std::string token;                    // the device token, 64 hex digits
  std::string device;                   // the record's device id when it joined
  std::optional<std::time_t> lastSync;  // the last time the hub took every game that waited
  std::string problem;                  // why the hub last refused this device; empty: it did not
};

// results-hub.sqlite3 beside results.sqlite3.
std::string membershipFile(const std::string& recordFile);

// Nothing when the device has joined no class (no file, or an empty one).
Outcome<std::optional<Membership>> readMembership(const std::string& file);

// Whether the record's device has joined a class: a membership file beside
// it that can be read and holds one.
bool hasJoinedClass(const std::string& recordFile);

// A new membership, in place of any earlier one and its acknowledgements:
// numbers acknowledged by another hub or for another device say nothing here.
Outcome<> saveMembership(const std::string& file, const Membership& membership);

// The game numbers the hub has acknowledged.
Outcome<std::set<std::int64_t>> acknowledgedGames(const std::string& file);

// The hub holds these games; with `synced`, nothing waits any more and that
// is the last good sync. One transaction, so a stop half-way marks none.
Outcome<> markAcknowledged(const std::string& file, const std::vector<std::int64_t>& numbers,
                           std::optional<std::time_t> synced);

// The school's certificate authority trusted from now on (an absolute path).
Outcome<> setHubCa(const std::string& file, const std::string& caFile);

// Why the hub refuses this device (revoked, unknown); empty when it took it again.
Outcome<> noteRefusal(const std::string& file, const std::string& problem);

}  // namespace suite
