// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/outbox.h"

#include "record/record_file.h"

namespace suite {

// Sets the record's games against the membership file to find those still to be sent. The
// membership comes first, since without one the record need not be read at all; then the record's
// device id decides whether the acknowledged numbers apply to these games. A failure in either
// file ends the reading, so a partly filled outbox is never returned.
Outcome<std::optional<Outbox>> readOutbox(const std::string& recordFile) {
  const std::string file = membershipFile(recordFile);
  Outcome<std::optional<Membership>> membership = readMembership(file);
  if (!membership) return Failure{membership.problem()};
  if (!*membership) return std::optional<Outbox>();
  Outbox outbox{std::move(**membership), {}, {}};
  const Outcome<RecordDevice> device = recordDevice(recordFile);
  if (!device) return Failure{"cannot read the record " + recordFile + ": " + device.problem()};
  Outcome<std::vector<KeptGame>> games = readRecord(recordFile);
  if (!games) return Failure{"cannot read the record " + recordFile + ": " + games.problem()};
  const Outcome<std::set<std::int64_t>> acknowledged = acknowledgedGames(file);
  if (!acknowledged) return Failure{acknowledged.problem()};
  if (device->id != outbox.membership.device) {
    // Its numbers start again from 1, so the acknowledged ones are another device's.
    outbox.forgotten = "the record was forgotten since this computer joined the class \"" +
                       outbox.membership.className +
                       "\", so its games are a new device's: join the class again "
                       "with a new join code (--hub URL --join CODE)";
    // Every game waits, numbered or not; syncRound sees forgotten set and sends none of them.
    outbox.waiting = *std::move(games);
    return std::optional<Outbox>(std::move(outbox));
  }
  // With games 1 to 4 in the record and 1, 2 and 4 acknowledged, only 3 waits. A game without a
  // number is left out, as there is nothing to match an acknowledgement to.
  for (KeptGame& game : *games)
    if (game.number && !acknowledged->contains(*game.number)) outbox.waiting.push_back(std::move(game));
  return std::optional<Outbox>(std::move(outbox));
}

}  // namespace suite
