// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/game_json_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "record/device_name.h"
#include "record/page_facts.h"
#include "record/record_layout.h"

namespace suite {

namespace {

using nlohmann::json;

// Far past any name a child types, so that only a stranger's text meets it.
constexpr std::size_t mostTextBytes = 1000;

// What is wrong, on its way out of the reading.
struct Refused {
  // Already carries the place it is about, such as "problem 2: ", so readGameJson passes it on as
  // it stands.
  std::string why;
};

// The fields of one JSON object, each taken once; what is left at the end was
// never asked for, and is refused, so that nothing sent is silently dropped.
class Fields {
 public:
  // Only a reference to the object is kept, so the JSON must outlive this reader. `where` goes
  // before every reason. Refusing a value that is not an object here lets the other methods look
  // up names without asking again.
  Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object.is_object()) refuse("is not a JSON object");
  }

  [[noreturn]] void refuse(const std::string& why) const { throw Refused{where_ + why}; }

  bool has(std::string_view name) const { return object_.contains(name); }

  // Taking a name also marks it as known for nothingElse, so every field must be read through
  // here. A missing field is refused even where null would be allowed. The reference points into
  // the object itself.
  const json& take(std::string_view name) {
    const auto found = object_.find(name);
    if (found == object_.end()) refuse("has no \"" + std::string(name) + "\"");
    taken_.insert(std::string(name));
    return *found;
  }

  std::string text(std::string_view name) {
    const json& value = take(name);
    if (!value.is_string()) refuse(quoted(name) + " must be a text");
    std::string text = value.get<std::string>();
    // The limit is on bytes, so a text with accented letters reaches it with fewer characters.
    if (text.size() > mostTextBytes)
      refuse(quoted(name) + " is longer than " + std::to_string(mostTextBytes) + " bytes");
    return text;
  }

  // Null gives nothing, while a field that is absent is still refused by take.
  std::optional<std::int64_t> wholeOrNull(std::string_view name, std::int64_t least, std::int64_t most) {
    const json& value = take(name);
    if (value.is_null()) return std::nullopt;
    return whole(value, name, least, most);
  }

  std::int64_t whole(std::string_view name, std::int64_t least, std::int64_t most) {
    return whole(take(name), name, least, most);
  }

  bool flag(std::string_view name) {
    const json& value = take(name);
    if (!value.is_boolean()) refuse(quoted(name) + " must be true or false");
    return value.get<bool>();
  }

  std::optional<bool> flagOrNull(std::string_view name) {
    const json& value = take(name);
    if (value.is_null()) return std::nullopt;
    if (!value.is_boolean()) refuse(quoted(name) + " must be true, false or null");
    return value.get<bool>();
  }

  // Whole numbers and fractions both pass, 3 as well as 2.5. The type is tested before the value
  // is read, since get on a text throws the library's own exception, which readGameJson does not
  // catch.
  double seconds(std::string_view name) {
    const json& value = take(name);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
      refuse(quoted(name) + " must be a number of seconds, 0 or more");
    return value.get<double>();
  }

  // Call this last, when every known field has been taken: one not yet taken would be refused as
  // unknown.
  void nothingElse() const {
    for (const auto& [name, value] : object_.items())
      if (!taken_.count(name)) refuse("has " + quoted(name) + ", which no game of this version has");
  }

 private:
  static std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

  // The unsigned test comes before the signed read, because 9223372036854775808, one past
  // INT64_MAX, would turn negative when read as signed. A number written with a fraction, even
  // 3.0, is not an integer to the library and is refused.
  std::int64_t whole(const json& value, std::string_view name, std::int64_t least, std::int64_t most) const {
    // A number too large for 64 bits is read as a fraction, so it is refused here too.
    if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) ||
        value.get<std::int64_t>() < least || value.get<std::int64_t>() > most)
      refuse(quoted(name) + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return value.get<std::int64_t>();
  }

  const json& object_;
  std::string where_;
  std::set<std::string, std::less<>> taken_;
};

bool isDeviceId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// YYYY-MM-DDTHH:MM:SS, as the record writes a local time.
bool isLocalTime(const std::string& text) {
  // A 'd' stands for any digit and every other character for itself. The sizes are compared first,
  // so the loop can index both alike.
  constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != shape[i]) return false;
  return true;
}

bool isLesson(const std::string& name) {
  return std::any_of(lessonTitles.begin(), lessonTitles.end(),
                     [&](const LessonTitle& lesson) { return lesson.lesson == name; });
}

// Narrows without a check, so pass only values whose range already fits an int, as the limits
// given to whole and wholeOrNull ensure here.
int asInt(std::int64_t value) { return static_cast<int>(value); }

std::optional<int> asInt(const std::optional<std::int64_t>& value) {
  return value ? std::optional<int>(asInt(*value)) : std::nullopt;
}

// `place` is the position in the list, from 1, and the problem's own number must equal it. The
// list is therefore in order, without gaps or repeats: a second entry numbered 3 is refused with
// "problem 2: is numbered 3".
KeptProblem readProblem(const json& object, const KeptGame& game, int place) {
  Fields fields(object, "problem " + std::to_string(place) + ": ");
  // The game's key, which a problem may repeat; when it does, it must be its game's.
  if (fields.has("device") && fields.text("device") != game.device) fields.refuse("\"device\" is not its game's");
  // Null matches only a game that has no number itself. Asking has first keeps the field optional,
  // and reading it marks it as taken for nothingElse.
  if (fields.has("game") && fields.wholeOrNull("game", 1, INT64_MAX) != game.number)
    fields.refuse("\"game\" is not its game's number");
  KeptProblem problem;
  problem.place = asInt(fields.whole("problem", 1, INT_MAX));
  if (problem.place != place) fields.refuse("is numbered " + std::to_string(problem.place));
  problem.numbers = fields.text("numbers");
  problem.answer = fields.text("answer");
  problem.typed = fields.text("typed");
  problem.right = fields.flag("right");
  problem.secondTry = fields.flag("second_try");
  problem.shownAnswer = fields.flag("shown_answer");
  problem.seconds = fields.seconds("seconds");
  problem.crossesTen = fields.flagOrNull("crosses_ten");
  problem.mistake = fields.text("mistake");
  fields.nothingElse();
  return problem;
}

// The first fault found ends the reading. The device and number must be read before the problems,
// because readProblem compares a problem's own key with them.
KeptGame readGame(const json& object) {
  Fields fields(object, "");
  KeptGame kept;
  GameResult& g = kept.game;
  kept.device = fields.text("device");
  if (!isDeviceId(kept.device)) fields.refuse("\"device\" must be 32 lower-case hexadecimal digits");
  kept.number = fields.wholeOrNull("game", 1, INT64_MAX);
  kept.began = fields.text("began");
  kept.ended = fields.text("ended");
  if (!isLocalTime(kept.began) || !isLocalTime(kept.ended))
    fields.refuse("\"began\" and \"ended\" must be local times, YYYY-MM-DDTHH:MM:SS");
  kept.child = fields.text("child");
  g.firstName = fields.text("first_name");
  g.lastName = fields.text("last_name");
  g.lesson = fields.text("lesson");
  if (!isLesson(g.lesson)) fields.refuse("\"lesson\" must be PIVOLEN, PIVOSTA, TAMBEL or TAMSIK");
  g.option = asInt(fields.whole("option", 1, 4));
  g.optionName = fields.text("option_name");
  // Null stays nothing instead of becoming 0, and a 0 that is sent is refused.
  g.digits = asInt(fields.wholeOrNull("digits", 1, 99));
  g.numbers = asInt(fields.wholeOrNull("numbers", 1, 99));
  g.asked = asInt(fields.whole("asked", 0, INT_MAX));
  g.tried = asInt(fields.whole("tried", 0, INT_MAX));
  g.right = asInt(fields.whole("right", 0, INT_MAX));
  g.percent = asInt(fields.wholeOrNull("percent", 0, 100));
  g.leftByEsc = fields.flag("left_by_esc");
  kept.deviceName = fields.text("device_name");
  // An empty device name passes, as it does in deviceNameProblem, but the field itself must be
  // there.
  if (const auto problem = deviceNameProblem(kept.deviceName)) fields.refuse("\"device_name\": " + *problem);
  const json& problems = fields.take("problems");
  if (!problems.is_array()) fields.refuse("\"problems\" must be a list");
  // The place is the count of problems already kept plus one, so the first is held to 1.
  for (const json& problem : problems)
    kept.problems.push_back(readProblem(problem, kept, static_cast<int>(kept.problems.size()) + 1));
  fields.nothingElse();
  return kept;
}

}  // namespace

// A refusal from any depth ends here as a Failure, and the half-read game is dropped with it. Only
// Refused is caught; any other exception goes on to the caller.
Outcome<KeptGame> readGameJson(const nlohmann::json& game) {
  try {
    return readGame(game);
  } catch (const Refused& refused) {
    return Failure{refused.why};
  }
}

Outcome<KeptGame> readGameJsonText(std::string_view text) {
  // The false turns off the parser's exceptions, so malformed text comes back as a discarded
  // value. Valid JSON of another kind, such as [], gets past this and is refused by Fields as not
  // an object.
  const json parsed = json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return Failure{"is not JSON"};
  return readGameJson(parsed);
}

}  // namespace suite
