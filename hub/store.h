// SPDX-License-Identifier: GPL-3.0-or-later
// The hub's store: its classes, their join codes and devices, and the games the
// devices send, in SQLite or PostgreSQL alike. Secrets (join codes, device and
// read tokens) are held only as their hashes; the plain secret exists once, in
// what a method gives back to be shown or sent.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "record/kept_game.h"

namespace suite::hub {

// The database itself failed (gone, stopped, full, locked for too long): not
// the caller's fault, and worth trying again. The server answers 503.
struct StoreUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ClassMade {
  std::int64_t id = 0;
  std::string name;
  std::string joinCode;   // XXXX-XXXX, to show once
  std::string readToken;  // to show once
};

struct ClassSummary {
  std::int64_t id = 0;
  std::string name;
  std::string created;          // UTC, YYYY-MM-DDTHH:MM:SSZ
  std::string joinCodeExpires;  // empty when no code is open
  int devices = 0;              // not revoked
  std::int64_t games = 0;
};

struct DeviceSummary {
  std::string device;    // the record's device id, 32 hex digits
  std::string name;      // as the device's adult named it; may be empty
  std::string joined;    // UTC, as above
  std::string lastSync;  // empty: never
  std::int64_t games = 0;
  bool revoked = false;
};

struct Joined {
  std::int64_t classId = 0;
  std::string className;
  std::string token;  // the device token, to send once
};

// Who a device token belongs to.
struct DeviceAccess {
  std::int64_t classId = 0;
  std::string device;
  bool revoked = false;
};

// Safe to use from several threads at once: each call takes a connection of
// its own from the store's pool.
class Store {
 public:
  virtual ~Store() = default;

  // Every method may throw StoreUnavailable; a refusal the caller can act on
  // is a Failure in words for the adult.
  virtual Outcome<ClassMade> addClass(const std::string& name, std::time_t now) = 0;
  virtual std::vector<ClassSummary> classes() = 0;
  virtual Outcome<std::string> newJoinCode(std::int64_t classId, std::time_t now) = 0;  // the old one ends
  virtual Outcome<> closeJoin(std::int64_t classId) = 0;
  virtual Outcome<std::vector<DeviceSummary>> devices(std::int64_t classId) = 0;
  virtual Outcome<> revokeDevice(std::int64_t classId, const std::string& device) = 0;

  // A device joins the class whose open, unexpired code this is (typed as the
  // adult typed it: case and dashes do not matter). The same device joining
  // again gets a new token and the old one ends. Every refusal reads the same.
  virtual Outcome<Joined> join(const std::string& code, const std::string& device, const std::string& deviceName,
                               std::time_t now) = 0;
  virtual std::optional<DeviceAccess> deviceByToken(const std::string& token) = 0;
  virtual bool readTokenOpens(std::int64_t classId, const std::string& token) = 0;

  // The games, all of the token's device, in one transaction: a game already
  // held is left as it is. Gives back the numbers of the batch's games the
  // store now holds (all of them, once it has committed).
  virtual std::vector<std::int64_t> keepGames(const DeviceAccess& access, const std::vector<KeptGame>& games,
                                              std::time_t now) = 0;
  // The class's games with their problems, in the order they were played on
  // each device (device, then game).
  virtual Outcome<std::vector<KeptGame>> classGames(std::int64_t classId) = 0;
};

// The store a URL names: "sqlite:PATH" or "postgresql://..." (or "postgres://");
// its schema is made or brought up to date on opening.
Outcome<std::unique_ptr<Store>> openStore(const std::string& url);

}  // namespace suite::hub
