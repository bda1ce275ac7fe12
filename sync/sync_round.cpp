// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/sync_round.h"

#include <algorithm>
#include <ctime>
#include <random>
#include <thread>

#include "sync/backoff.h"
#include "sync/hub_requests.h"
#include "sync/membership.h"
#include "sync/outbox.h"

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

// Sends the outbox to the hub batch by batch and records each answer before the next batch goes
// out, so a pass that stops early keeps what it gained. A pass ends as done, retry or refused; a
// refusal is also written to the membership file. syncUntilAcknowledged repeats passes with a
// delay between them, and each pass reads the outbox afresh, so games marked by an earlier one are
// not sent again.
SyncRound refused(const std::string& recordFile, SyncRound round, std::string problem) {
  round.next = SyncRound::Next::refused;
  round.problem = std::move(problem);
  // The status says it; a note that cannot be written changes nothing the device does.
  (void)noteRefusal(membershipFile(recordFile), round.problem);
  return round;
}

// Takes the round by value with its counts, so games acknowledged before the failure are still
// reported.
SyncRound retry(SyncRound round, std::string problem, std::optional<std::chrono::seconds> retryAfter = {}) {
  round.next = SyncRound::Next::retry;
  round.problem = std::move(problem);
  round.retryAfter = retryAfter;
  return round;
}

}  // namespace

SyncRound syncRound(const std::string& recordFile, HubClient& client, std::optional<Clock::time_point> until) {
  SyncRound round;
  const Outcome<std::optional<Outbox>> read = readOutbox(recordFile);
  if (!read) return retry(round, read.problem());
  if (!*read) return round;
  const Outbox& outbox = **read;
  round.waiting = outbox.waiting.size();
  if (!outbox.forgotten.empty()) return refused(recordFile, round, outbox.forgotten);
  const Outcome<HubEndpoint> hub = hubEndpoint(outbox.membership.hubUrl, outbox.membership.caFile);
  if (!hub) return refused(recordFile, round, hub.problem());
  const std::string file = membershipFile(recordFile);
  const std::vector<KeptGame>& games = outbox.waiting;
  // With 23 games the batches are 0 to 9, 10 to 19 and 20 to 22; the min keeps the last one within
  // the list.
  for (std::size_t first = 0; first < games.size(); first += gamesPerBatch) {
    const std::size_t end = std::min(games.size(), first + gamesPerBatch);
    std::chrono::milliseconds deadline = hubRequestDeadline;
    if (until) {
      // The cast drops fractions, so less than a millisecond left counts as none and no request is
      // started.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*until - Clock::now());
      if (left <= std::chrono::milliseconds::zero()) return retry(round, "the time for the sync ran out");
      deadline = std::min(deadline, left);
    }
    const BatchAnswer answer =
        postGames(client, *hub, outbox.membership.token, std::span(games).subspan(first, end - first), deadline);
    if (answer.kind == BatchAnswer::Kind::retry) return retry(round, answer.problem, answer.retryAfter);
    if (answer.kind != BatchAnswer::Kind::held) return refused(recordFile, round, answer.problem);
    const std::vector<std::int64_t>& held = answer.held;
    // True only when the final batch is held whole: of 23 games, end is 23 and all 3 of the batch
    // are held. Earlier batches were whole too, or the pass would have ended, so the sync time may
    // be set. An empty outbox never gets here and leaves that time as it was.
    const bool last = end == games.size() && held.size() == end - first;
    if (const Outcome<> marked = markAcknowledged(file, held, last ? std::optional(std::time(nullptr)) : std::nullopt);
        !marked)
      return retry(round, marked.problem());  // the hub holds them; sent again, they are acknowledged again
    round.acknowledged += held.size();
    round.waiting -= held.size();
    // If the hub holds 7 of 10, those 7 are already marked; the pass stops, and the next one
    // starts with the other 3.
    if (held.size() != end - first)
      return retry(round, "the hub took " + std::to_string(held.size()) + " of " + std::to_string(end - first) +
                              " games sent; the others are sent again");
  }
  return round;
}

Outcome<> syncUntilAcknowledged(const std::string& recordFile, HubClient& client, Clock::time_point until) {
  std::mt19937_64 random(std::random_device{}());
  for (int failures = 1;; ++failures) {
    const SyncRound round = syncRound(recordFile, client, until);
    if (round.next == SyncRound::Next::done) return {};
    const std::string waiting = std::to_string(round.waiting) + (round.waiting == 1 ? " game waits" : " games wait");
    if (round.next == SyncRound::Next::refused) return Failure{waiting + ": " + round.problem};
    const Clock::time_point next = Clock::now() + retryDelay(failures, round.retryAfter, random);
    // Gives up now instead of sleeping when the next try would start at or after the limit.
    if (next >= until) return Failure{waiting + ", not taken by the hub in time: " + round.problem};
    std::this_thread::sleep_until(next);
  }
}

}  // namespace suite
