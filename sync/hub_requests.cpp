// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_requests.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "record/hub_protocol.h"
#include "record/record_formats.h"

namespace suite {

namespace {

// Capital hex digits are refused too, as is any other length.
bool isToken(const std::string& token) {
  return token.size() == 64 && std::all_of(token.begin(), token.end(),
                                           [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// The class and the token of a join's answer; nothing when it holds no such thing.
std::optional<JoinAnswer> joinedOf(const std::string& body) {
  // With exceptions off, a body that is not JSON gives a discarded value, which the object check
  // turns away.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  // A missing name yields null, which fails the type checks below, so missing and wrongly typed
  // fields are refused alike. Asking contains first matters: reading an absent key of a const
  // object is not allowed.
  const auto field = [&](const char* name) { return answer.contains(name) ? answer[name] : nlohmann::json(); };
  if (!field("class").is_number_integer() || !field("class_name").is_string() || !field("token").is_string())
    return std::nullopt;
  JoinAnswer joined{field("class").get<std::int64_t>(), field("class_name").get<std::string>(),
                    field("token").get<std::string>()};
  if (!isToken(joined.token)) return std::nullopt;
  return joined;
}

// Joins the text gameJson makes for each game without parsing it again, so that text must be valid
// JSON by itself. Two games A and B give "games":[A,B]; an empty batch gives "games":[].
std::string batchBody(std::span<const KeptGame> games) {
  std::string body = "{\"version\":" + std::to_string(hub::protocolVersion) + ",\"games\":[";
  for (std::size_t i = 0; i < games.size(); ++i) body += (i > 0 ? "," : "") + gameJson(games[i]);
  return body + "]}";
}

// The numbers of the batch's games the answer says the hub holds; nothing
// when the answer holds no such list.
std::optional<std::vector<std::int64_t>> heldOf(const std::string& body, const std::set<std::int64_t>& sent) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object() || !answer.contains("held") || !answer["held"].is_array()) return std::nullopt;
  std::vector<std::int64_t> held;
  // Entries that are no integer, or were not in this batch, are skipped without failing the
  // answer: with 3 and 4 sent, a list of 4, 9 and "3" yields just 4. A number listed twice is kept
  // twice.
  for (const nlohmann::json& number : answer["held"])
    if (number.is_number_integer() && sent.contains(number.get<std::int64_t>()))
      held.push_back(number.get<std::int64_t>());
  return held;
}

// What the device is told when the hub turns it away.
std::string refusalOfDevice(int status, const std::string& hubSaid) {
  // Called for 401 and 403 only, so whatever is not 403 is a token the hub does not know.
  if (status == 403)
    return "this device was removed from the class (the hub says: " + hubSaid +
           "); join again with a new join code if it should send its games";
  return "the hub does not know this device (it says: " + hubSaid +
         "); join the class again with a new join code (--hub URL --join CODE)";
}

// Builds the answers that carry a problem; their held list stays empty.
BatchAnswer answered(BatchAnswer::Kind kind, std::string problem, std::optional<std::chrono::seconds> retryAfter = {}) {
  BatchAnswer answer;
  answer.kind = kind;
  answer.problem = std::move(problem);
  answer.retryAfter = retryAfter;
  return answer;
}

}  // namespace

// The one request sent without a token, as the device has none until this answer brings it.
Outcome<JoinAnswer> requestJoin(HubClient& client, const HubEndpoint& hub, const std::string& code,
                                const std::string& device, const std::string& deviceName,
                                std::chrono::milliseconds deadline) {
  const nlohmann::json body = {
      {"version", hub::protocolVersion}, {"code", code}, {"device", device}, {"device_name", deviceName}};
  const Outcome<HubResponse> answer = client.send(hub, {"POST", std::string(hub::joinPath), body.dump(), {}}, deadline);
  if (!answer) return Failure{answer.problem()};
  if (answer->status != 200) {
    // The wait is named only for a 429 that carried a usable Retry-After; other refusals show the
    // hub's sentence alone.
    const std::string wait = answer->status == 429 && answer->retryAfter
                                 ? " (try again in " + std::to_string(answer->retryAfter->count()) + " s)"
                                 : "";
    return Failure{"the hub refused the join code: " + hubRefusal(*answer) + wait};
  }
  std::optional<JoinAnswer> joined = joinedOf(answer->body);
  if (!joined) return Failure{"the hub at " + hub.url.text + " answered the join with no class and token"};
  return std::move(*joined);
}

// Sorts each outcome by what the caller can do next. The order of the tests counts: 401, 403, 408
// and 429 must be picked out before the general test for 200, or they would end as gamesRefused.
BatchAnswer postGames(HubClient& client, const HubEndpoint& hub, const std::string& token,
                      std::span<const KeptGame> games, std::chrono::milliseconds deadline) {
  using Kind = BatchAnswer::Kind;
  // A game without a number is still sent, but it is not in this set, so the answer cannot confirm
  // it.
  std::set<std::int64_t> sent;
  for (const KeptGame& game : games)
    if (game.number) sent.insert(*game.number);
  const Outcome<HubResponse> answer =
      client.send(hub, {"POST", std::string(hub::gamesPath), batchBody(games), token}, deadline);
  // No answer does not tell whether the hub took the batch, so the games may reach it again on the
  // next try. A stopped client ends here too.
  if (!answer) return answered(Kind::retry, answer.problem());
  const int status = answer->status;
  if (status == 401 || status == 403)
    return answered(Kind::deviceRefused, refusalOfDevice(status, hubRefusal(*answer)));
  // A hub that is busy, full or slow takes them later; one that refuses them would refuse them again.
  if (status == 408 || status == 429 || status >= 500)
    return answered(Kind::retry, "the hub could not take the games now: " + hubRefusal(*answer), answer->retryAfter);
  // Everything left that is not 200 lands here, a 400 as well as a redirect such as 302.
  if (status != 200) return answered(Kind::gamesRefused, "the hub refused the games: " + hubRefusal(*answer));
  // A 200 without a readable list confirms nothing, so it counts as retry and not as held.
  std::optional<std::vector<std::int64_t>> held = heldOf(answer->body, sent);
  if (!held)
    return answered(Kind::retry, "the hub at " + hub.url.text + " answered with no list of the games it holds");
  // The list may be shorter than the batch, or empty; only the numbers in it are confirmed.
  BatchAnswer took;
  took.kind = Kind::held;
  took.held = std::move(*held);
  return took;
}

}  // namespace suite
