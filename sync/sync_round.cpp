// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/sync_round.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>

#include "record/hub_protocol.h"
#include "record/record_formats.h"
#include "sync/backoff.h"
#include "sync/membership.h"
#include "sync/outbox.h"

namespace suite {

namespace {

using Clock = std::chrono::steady_clock;

std::string batchBody(const std::vector<KeptGame>& games, std::size_t first, std::size_t end) {
  std::string body = "{\"version\":" + std::to_string(hub::protocolVersion) + ",\"games\":[";
  for (std::size_t i = first; i < end; ++i) body += (i > first ? "," : "") + gameJson(games[i]);
  return body + "]}";
}

// The numbers of the batch's games the answer says the hub holds; nothing
// when the answer holds no such list.
std::optional<std::vector<std::int64_t>> heldOf(const std::string& body, const std::set<std::int64_t>& sent) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object() || !answer.contains("held") || !answer["held"].is_array()) return std::nullopt;
  std::vector<std::int64_t> held;
  for (const nlohmann::json& number : answer["held"])
    if (number.is_number_integer() && sent.contains(number.get<std::int64_t>()))
      held.push_back(number.get<std::int64_t>());
  return held;
}

// What the device is told when the hub turns it away: only a new join helps.
std::string refusalOfDevice(int status, const std::string& hubSaid) {
  if (status == 403)
    return "this device was removed from the class (the hub says: " + hubSaid +
           "); join again with a new join code if it should send its games";
  return "the hub does not know this device (it says: " + hubSaid +
         "); join the class again with a new join code (--hub URL --join CODE)";
}

SyncRound refused(const std::string& recordFile, SyncRound round, std::string problem) {
  round.next = SyncRound::Next::refused;
  round.problem = std::move(problem);
  // The status says it; a note that cannot be written changes nothing the device does.
  (void)noteRefusal(membershipFile(recordFile), round.problem);
  return round;
}

SyncRound retry(SyncRound round, std::string problem, std::optional<std::chrono::seconds> retryAfter = {}) {
  round.next = SyncRound::Next::retry;
  round.problem = std::move(problem);
  round.retryAfter = retryAfter;
  return round;
}

}  // namespace

SyncRound syncRound(const std::string& recordFile, HubClient& client, std::chrono::milliseconds deadline) {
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
  for (std::size_t first = 0; first < games.size(); first += gamesPerBatch) {
    const std::size_t end = std::min(games.size(), first + gamesPerBatch);
    std::set<std::int64_t> sent;
    for (std::size_t i = first; i < end; ++i) sent.insert(*games[i].number);
    const Outcome<HubResponse> answer = client.send(
        *hub, {"POST", std::string(hub::gamesPath), batchBody(games, first, end), outbox.membership.token}, deadline);
    if (!answer) return retry(round, answer.problem());
    const int status = answer->status;
    if (status == 401 || status == 403) return refused(recordFile, round, refusalOfDevice(status, hubRefusal(*answer)));
    if (status == 408 || status == 429 || status >= 500)
      return retry(round, "the hub could not take the games now: " + hubRefusal(*answer), answer->retryAfter);
    if (status != 200) return refused(recordFile, round, "the hub refused the games: " + hubRefusal(*answer));
    const std::optional<std::vector<std::int64_t>> held = heldOf(answer->body, sent);
    if (!held) return retry(round, "the hub at " + hub->url.text + " answered with no list of the games it holds");
    const bool last = end == games.size() && held->size() == sent.size();
    if (const Outcome<> marked = markAcknowledged(file, *held, last ? std::optional(std::time(nullptr)) : std::nullopt);
        !marked)
      return retry(round, marked.problem());  // the hub holds them; sent again, they are acknowledged again
    round.acknowledged += held->size();
    round.waiting -= held->size();
    if (held->size() != sent.size())
      return retry(round, "the hub took " + std::to_string(held->size()) + " of " + std::to_string(sent.size()) +
                              " games sent; the others are sent again");
  }
  return round;
}

Outcome<> syncUntilAcknowledged(const std::string& recordFile, HubClient& client, Clock::time_point until) {
  std::mt19937_64 random(std::random_device{}());
  for (int failures = 1;; ++failures) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    SyncRound round =
        syncRound(recordFile, client,
                  std::clamp(left, std::chrono::milliseconds(1), std::chrono::milliseconds(hubRequestDeadline)));
    if (round.next == SyncRound::Next::done) return {};
    const std::string waiting = std::to_string(round.waiting) + (round.waiting == 1 ? " game waits" : " games wait");
    if (round.next == SyncRound::Next::refused) return Failure{waiting + ": " + round.problem};
    const Clock::time_point next = Clock::now() + retryDelay(failures, round.retryAfter, random);
    if (next >= until) return Failure{waiting + ", not taken by the hub in time: " + round.problem};
    std::this_thread::sleep_until(next);
  }
}

}  // namespace suite
