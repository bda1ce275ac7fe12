// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/hub_join.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "record/hub_protocol.h"
#include "record/record_file.h"

namespace suite {

namespace {

bool isToken(const std::string& token) {
  return token.size() == 64 && std::all_of(token.begin(), token.end(),
                                           [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// The class and the token of a join's answer; nothing when it holds no such thing.
std::optional<Membership> joined(const std::string& body) {
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  const auto field = [&](const char* name) { return answer.contains(name) ? answer[name] : nlohmann::json(); };
  if (!field("class").is_number_integer() || !field("class_name").is_string() || !field("token").is_string())
    return std::nullopt;
  Membership membership;
  membership.classId = field("class").get<std::int64_t>();
  membership.className = field("class_name").get<std::string>();
  membership.token = field("token").get<std::string>();
  if (!isToken(membership.token)) return std::nullopt;
  return membership;
}

}  // namespace

Outcome<Membership> joinClass(const std::string& recordFile, const HubEndpoint& hub, const std::string& code,
                              HubClient& client, std::chrono::milliseconds deadline) {
  if (code.empty() || code.size() > 64 ||
      !std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == ' '; }))
    return Failure{"the join code '" + code + "' is not one a hub prints (as in ABCD-EFGH)"};
  const Outcome<RecordDevice> device = recordDevice(recordFile);
  if (!device) return Failure{"cannot read the record " + recordFile + ": " + device.problem()};
  const nlohmann::json body = {
      {"version", hub::protocolVersion}, {"code", code}, {"device", device->id}, {"device_name", device->name}};
  const Outcome<HubResponse> answer = client.send(hub, {"POST", std::string(hub::joinPath), body.dump(), {}}, deadline);
  if (!answer) return Failure{answer.problem()};
  if (answer->status == 429) {
    const std::string wait =
        answer->retryAfter ? " (try again in " + std::to_string(answer->retryAfter->count()) + " s)" : "";
    return Failure{"the hub refused the join code: " + hubRefusal(*answer) + wait};
  }
  if (answer->status != 200) return Failure{"the hub refused the join code: " + hubRefusal(*answer)};
  std::optional<Membership> membership = joined(answer->body);
  if (!membership) return Failure{"the hub at " + hub.url.text + " answered the join with no class and token"};
  membership->hubUrl = hub.url.text;
  membership->caFile = hub.caFile;
  membership->device = device->id;
  if (const Outcome<> saved = saveMembership(membershipFile(recordFile), *membership); !saved)
    return Failure{saved.problem()};
  return std::move(*membership);
}

}  // namespace suite
