// SPDX-License-Identifier: GPL-3.0-or-later
#include "hub/api_answers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "record/device_name.h"
#include "record/game_json_reader.h"
#include "record/hub_protocol.h"
#include "record/record_formats.h"

namespace suite::hub {

namespace {

using nlohmann::json;

// A request refused, on its way out of the answering.
struct Refused {
  unsigned status;
  // The reason sent to the device, except with status 405: there it is the bare method the path
  // takes, from which Api::answer makes both the sentence and the allow value.
  std::string why;
};

ApiAnswer jsonAnswer(const json& body) { return ApiAnswer{200, body.dump(), std::nullopt, "", ""}; }

json versioned() { return json{{"version", protocolVersion}}; }

// The body as a JSON object of this hub's version of the protocol.
json versionedBody(const std::string& body) {
  // The false turns off the parser's exceptions: bad text comes back as a discarded value, which
  // has to be tested before anything else is asked of it.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) throw Refused{400, "the request's body is not JSON (UTF-8)"};
  if (!parsed.is_object()) throw Refused{400, "the request's body must be a JSON object"};
  const auto version = parsed.find("version");
  const std::string spoken = "this hub speaks version " + std::to_string(protocolVersion) + " of its protocol";
  if (version == parsed.end()) throw Refused{400, "the request has no \"version\": " + spoken};
  // JSON values are compared, so a version sent as a text is refused even when its digits are the
  // right ones.
  if (*version != protocolVersion)
    throw Refused{400, "the request is of version " + version->dump() + ", and " + spoken +
                           ": bring the device and the hub to the same release"};
  return parsed;
}

// The limit counts bytes, not characters, and a text of exactly mostBytes passes. So does an empty
// one: callers check the form themselves.
std::string textField(const json& body, const char* name, std::size_t mostBytes) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string())
    throw Refused{400, std::string("the request's \"") + name + "\" must be a text"};
  std::string text = found->get<std::string>();
  if (text.size() > mostBytes)
    throw Refused{400, std::string("the request's \"") + name + "\" is longer than any this hub gives"};
  return text;
}

bool isLowerHex(const std::string& text, std::size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The token of "Authorization: Bearer <64 hex>"; nothing for any other header.
std::optional<std::string> bearerToken(const std::string& header) {
  // Lower case, because the comparison lowers only the header's letters; "BEARER " therefore
  // matches too. The size test comes first so that std::equal cannot read past the header's end,
  // and a scheme with no token after it is turned away there.
  constexpr std::string_view scheme = "bearer ";
  if (header.size() <= scheme.size() || !std::equal(scheme.begin(), scheme.end(), header.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
      }))
    return std::nullopt;
  std::string token = header.substr(scheme.size());
  if (!isLowerHex(token, 64)) return std::nullopt;
  return token;
}

// The class of /api/v1/classes/<id>/games; nothing for any other path.
std::optional<std::int64_t> classOfPath(std::string_view path) {
  if (!path.starts_with(classesPath) || !path.ends_with(classGamesSuffix)) return std::nullopt;
  const std::string_view id =
      path.substr(classesPath.size(), path.size() - classesPath.size() - classGamesSuffix.size());
  // Eighteen digits always fit in 64 bits, so stoll below cannot overflow. Refusing a leading zero
  // leaves each class a single path: "12" passes, "012" and "0" do not.
  if (id.empty() || id.size() > 18 || id.front() == '0' ||
      !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoll(std::string(id));
}

void expectMethod(const ApiRequest& request, const char* method) {
  if (request.method != method) {
    // HEAD of a GET path is answered by the GET's status without its body: nothing to refuse.
    if (!(request.method == "HEAD" && std::string_view(method) == "GET")) throw Refused{405, method};
  }
}

}  // namespace

// The reason goes both into the body and into the log's field. Callers that must log something
// other than what the device is told overwrite the refusal field afterwards.
ApiAnswer refusal(unsigned status, const std::string& why) {
  return ApiAnswer{status, json{{std::string(errorKey), why}}.dump(), std::nullopt, "", why};
}

// Chooses by path first and method second, so a known path with a wrong method gives 405 and an
// unknown path 404. The handlers throw Refused or let StoreUnavailable pass, and both become
// answers here; other exceptions go on to the caller.
ApiAnswer Api::answer(const ApiRequest& request) {
  // Without a '?' find gives npos, and substr then keeps the whole target.
  const std::string_view path = std::string_view(request.target).substr(0, request.target.find('?'));
  try {
    if (path == joinPath) {
      expectMethod(request, "POST");
      return join(request);
    }
    if (path == gamesPath) {
      expectMethod(request, "POST");
      return keepGames(request);
    }
    if (path == statusPath) {
      expectMethod(request, "GET");
      return status();
    }
    if (const auto classId = classOfPath(path)) {
      expectMethod(request, "GET");
      return classGames(request, *classId);
    }
    return refusal(404, "this hub has no such request: it speaks version " + std::to_string(protocolVersion) +
                            " of its protocol, under /api/v" + std::to_string(protocolVersion) + "/");
  } catch (const Refused& refused) {
    if (refused.status == 405) {
      ApiAnswer answer = refusal(405, "this request is made with " + refused.why + ", not " + request.method);
      // HEAD is listed beside GET because expectMethod lets it through on GET paths.
      answer.allow = refused.why == std::string("GET") ? "GET, HEAD" : refused.why;
      return answer;
    }
    return refusal(refused.status, refused.why);
  } catch (const StoreUnavailable& unavailable) {
    ApiAnswer answer = refusal(503,
                               "the hub cannot reach its database just now; the games stay on the device, "
                               "which sends them again in a while");
    answer.retryAfterSeconds = storeRetryAfterSeconds;
    // The database's own words go only to the log; the body made above keeps the general sentence.
    answer.refusal = std::string("the store is unavailable: ") + unavailable.what();
    return answer;
  }
}

// The body's form is checked before the throttle is asked, so a malformed request is refused
// without counting as a wrong code. A code reaches the store only when the throttle asks for no
// wait.
ApiAnswer Api::join(const ApiRequest& request) {
  const json body = versionedBody(request.body);
  const std::string code = textField(body, "code", 64);
  const std::string device = textField(body, "device", 32);
  if (!isLowerHex(device, 32)) throw Refused{400, "the request's \"device\" must be 32 lower-case hexadecimal digits"};
  // A request without the field gives an empty name, which goes through the same check as a typed
  // one.
  const std::string deviceName = body.contains("device_name") ? textField(body, "device_name", 1000) : "";
  if (const auto problem = deviceNameProblem(deviceName))
    throw Refused{400, "the request's \"device_name\": " + *problem};
  // One key serves both the wait and the count below; if they differed, wrong codes would be
  // counted where no later try looks.
  const std::string counted = JoinThrottle::countedAs(request.address);
  if (const auto wait = throttle_.waitBeforeTrying(counted, JoinThrottle::Clock::now())) {
    ApiAnswer answer = refusal(429,
                               "too many wrong join codes were typed on this network address: wait a minute, "
                               "then type the class's code again");
    answer.retryAfterSeconds = static_cast<int>(wait->count());
    return answer;
  }
  Outcome<Joined> joined = store_.join(code, device, deviceName, now_());
  if (!joined) {
    // Reached only when the store answered and refused. If it throws StoreUnavailable instead,
    // control leaves before this line and the device's try is not counted.
    throttle_.countWrong(counted, JoinThrottle::Clock::now());
    ApiAnswer answer = refusal(403, joined.problem());
    answer.refusal = "a join code was refused";  // never the code itself
    return answer;
  }
  json answer = versioned();
  answer["class"] = joined->classId;
  answer["class_name"] = joined->className;
  answer["token"] = joined->token;
  return jsonAnswer(answer);
}

// The token is settled before the body is parsed, and every game is read before the store is
// called. One bad game therefore refuses the whole batch, and none of it is kept.
ApiAnswer Api::keepGames(const ApiRequest& request) {
  const auto token = bearerToken(request.authorization);
  // A missing or malformed token skips the store and ends in the same 401 as an unknown one.
  const std::optional<DeviceAccess> access = token ? store_.deviceByToken(*token) : std::nullopt;
  if (!access)
    throw Refused{401,
                  "this device is not joined to a class at this hub (its token is missing or unknown): "
                  "join it again with the class's code"};
  if (access->revoked)
    throw Refused{403, "this device was removed from its class at the hub: an adult can join it again with a new code"};
  const json body = versionedBody(request.body);
  const auto games = body.find("games");
  if (games == body.end() || !games->is_array()) throw Refused{400, "the request's \"games\" must be a list"};
  // A batch of exactly the limit passes, and an empty list goes on to the store with no games.
  if (games->size() > maxGamesPerBatch)
    throw Refused{413, "a batch holds at most " + std::to_string(maxGamesPerBatch) + " games, and this one has " +
                           std::to_string(games->size())};
  std::vector<KeptGame> kept;
  for (const json& game : *games) {
    // kept grows by one for each accepted game, so its size plus one is the place of this game
    // counted from 1: with two accepted, a fault is reported in "game 3 of the batch".
    const std::string which = "game " + std::to_string(kept.size() + 1) + " of the batch";
    Outcome<KeptGame> read = readGameJson(game);
    if (!read) throw Refused{400, which + ": " + read.problem()};
    // A token speaks for one device only, so a game of another device is refused even if both
    // belong to the same class.
    if (read->device != access->device)
      throw Refused{400, which + " was played on another device than the one this token was given to"};
    if (!read->number) throw Refused{400, which + " has no number, which its device gives every game it keeps"};
    kept.push_back(std::move(read).value());
  }
  json answer = versioned();
  answer["held"] = store_.keepGames(*access, kept, now_());
  return jsonAnswer(answer);
}

ApiAnswer Api::classGames(const ApiRequest& request, std::int64_t classId) {
  const auto token = bearerToken(request.authorization);
  // Comes before the class is looked up, so the 404 below is told only to a reader whose token
  // opened this class.
  if (!token || !store_.readTokenOpens(classId, *token))
    throw Refused{401, "the read token is missing, or is not the one printed when class " + std::to_string(classId) +
                           " was made"};
  const std::vector<ClassSummary> classes = store_.classes();
  const auto summary =
      std::find_if(classes.begin(), classes.end(), [&](const ClassSummary& c) { return c.id == classId; });
  Outcome<std::vector<KeptGame>> games = store_.classGames(classId);
  // Both results are tested before either is used: summary may be the end iterator, and games may
  // hold a problem instead of a list.
  if (summary == classes.end() || !games)
    throw Refused{404, "there is no class " + std::to_string(classId) + " at this hub"};
  // The body is joined as text because gameJson already gives each game as JSON text. The name is
  // free text, so it goes through jsonString. A comma precedes each game but the first, and a
  // class without games gives an empty list.
  std::string body = "{\"version\":" + std::to_string(protocolVersion) + ",\"class\":" + std::to_string(classId) +
                     ",\"class_name\":" + jsonString(summary->name) + ",\"games\":[";
  for (std::size_t i = 0; i < games->size(); ++i) body += (i ? "," : "") + gameJson((*games)[i]);
  return ApiAnswer{200, body + "]}", std::nullopt, "", ""};
}

ApiAnswer Api::status() {
  // A light question of the database, to know it answers: a token of the
  // right form, since the store turns away any other without asking.
  (void)store_.readTokenOpens(0, std::string(64, '0'));
  // Reached only if the call above returned, whatever it answered; a StoreUnavailable thrown by it
  // becomes the 503 in Api::answer.
  json answer = versioned();
  answer["store"] = "ok";
  return jsonAnswer(answer);
}

}  // namespace suite::hub
