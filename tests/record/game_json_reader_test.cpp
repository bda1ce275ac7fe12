// SPDX-License-Identifier: GPL-3.0-or-later
// A game's JSON read back is the game it was written from, whatever its names
// hold; JSON that no game's writing makes is refused, saying which field.
#include "record/game_json_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "record/record_formats.h"
#include "tests/record/record_folder.h"

namespace suite::testing {
namespace {

using nlohmann::json;

// The times are set after the stamping, so the JSON holds the same local times wherever the test
// runs. A number of nullopt makes a game that has none.
KeptGame keptGame(GameResult result, std::optional<std::int64_t> number = 7) {
  KeptGame kept = stampGame(result, "0123456789abcdef0123456789abcdef", 0);
  kept.number = number;
  kept.began = "2026-03-14T15:07:51";
  kept.ended = "2026-03-14T15:09:26";
  return kept;
}

// A facts game: no sizes, a problem that goes through ten and one that does not.
KeptGame factsGame() {
  GameResult result;
  result.firstName = "Bo";
  result.lesson = "PIVOLEN";
  result.option = 1;
  result.optionName = "Examples with help";
  result.asked = 2;
  result.tried = 2;
  result.right = 1;
  // Each typed key is a digit and its column, the ones being column 0: {5, 0} and {1, 1} make 15
  // for 9 + 6, and {8, 0} is a wrong 8 for 3 + 4. The flags are all true in one problem and all
  // false in the other, so both values go through the writer and the reader.
  result.problems = {ProblemResult{{9, 6}, {{5, 0}, {1, 1}}, true, true, true, 3.5, true, std::nullopt},
                     ProblemResult{{3, 4}, {{8, 0}}, false, false, false, 0, false, std::nullopt}};
  return keptGame(result, 1);
}

TEST(GameJsonReader, ReadsBackEveryGameAsItWasWritten) {
  // The names hold what has a meaning in JSON, HTML or CSV: quotes, a backslash, a closing script
  // tag, a leading equals sign, separators and line ends.
  KeptGame hostile = keptGame(sampleGame("O'Brien \"Bob\" \\ </script><b>", "=HYPERLINK(\"x\")\n,;\t\r"));
  hostile.child = "Zoë 🦊 \u2028 Łukasz";
  // No tab or line end here, unlike the last name above: the reader refuses control characters in
  // a device's name.
  hostile.deviceName = "Tablet \"3\" <é>";
  GameResult nothingAnswered;
  nothingAnswered.lesson = "TAMSIK";
  nothingAnswered.option = 4;
  KeptGame empty = keptGame(nothingAnswered, std::nullopt);
  // The highest values the fields can hold must still be read. With right and tried both at
  // INT32_MAX, a percent worked out as 100 * right / tried needs more than 32 bits on the way.
  KeptGame largest = keptGame(sampleGame(), INT64_MAX);
  largest.game.asked = largest.game.tried = largest.game.right = INT32_MAX;
  for (const KeptGame& game : {keptGame(sampleGame()), factsGame(), hostile, empty, largest}) {
    SCOPED_TRACE(gameJson(game));
    const Outcome<KeptGame> read = readGameJsonText(gameJson(game));
    ASSERT_TRUE(read.ok()) << read.problem();
    // Every cell of the game and of its problems, as the record writes them.
    EXPECT_EQ(gameJson(*read), gameJson(game));
    // The games are compared through their written forms, so a new field is covered here only once
    // one of these writers puts it out.
    EXPECT_EQ(recordCsv({*read}), recordCsv({game}));
    EXPECT_EQ(problemsCsv({*read}), problemsCsv({game}));
  }
}

// In a page's list the problems do not repeat the device, which their game already states. The
// reader has to take it from the game, or the JSON written again would differ.
TEST(GameJsonReader, ReadsAGameOfAPageWhoseProblemsLeaveTheKeyToTheGame) {
  const KeptGame game = factsGame();
  const json page = json::parse(gamesJson({game}));
  // Makes sure the page really has the short form; with the device in each problem this would test
  // no more than the round trip above.
  ASSERT_FALSE(page[0]["problems"][0].contains("device"));
  const Outcome<KeptGame> read = readGameJson(page[0]);
  ASSERT_TRUE(read.ok()) << read.problem();
  EXPECT_EQ(gameJson(*read), gameJson(game));
}

// Each case spoils one thing in a valid game. Several sit just past a limit: 1001 bytes for a
// name, 101 percent, 2^40 for a count held in an int, 2^64 - 1 for a signed 64-bit number. The
// other device given to a problem is itself well formed, so only its difference from the game's
// can refuse it.
TEST(GameJsonReader, RefusesWhatNoGameHoldsAndSaysWhere) {
  const struct {
    const char* what;
    std::function<void(json&)> change;
    // A part of the message, enough to show which field was refused. Messages count problems from
    // 1, so a change to problems[1] is reported as problem 2.
    const char* said;
  } cases[] = {
      {"not an object", [](json& g) { g = json::array(); }, "is not a JSON object"},
      {"no device", [](json& g) { g.erase("device"); }, "has no \"device\""},
      {"device of capitals", [](json& g) { g["device"] = "0123456789ABCDEF0123456789ABCDEF"; }, "32 lower-case hex"},
      {"device too short", [](json& g) { g["device"] = "0123"; }, "32 lower-case hex"},
      {"device a number", [](json& g) { g["device"] = 12; }, "\"device\" must be a text"},
      {"number zero", [](json& g) { g["game"] = 0; }, "\"game\" must be a whole number from 1"},
      {"number a fraction", [](json& g) { g["game"] = 2.5; }, "\"game\" must be a whole number"},
      {"number past 64 bits", [](json& g) { g["game"] = json::parse("18446744073709551615"); }, "\"game\" must"},
      {"number a text", [](json& g) { g["game"] = "7"; }, "\"game\" must be a whole number"},
      {"began not a time", [](json& g) { g["began"] = "yesterday"; }, "local times"},
      {"ended cut short", [](json& g) { g["ended"] = "2026-03-14T15:09"; }, "local times"},
      {"unknown lesson", [](json& g) { g["lesson"] = "ALGEBRA"; }, "\"lesson\" must be PIVOLEN"},
      {"option 5", [](json& g) { g["option"] = 5; }, "\"option\" must be a whole number from 1 to 4"},
      {"negative tried", [](json& g) { g["tried"] = -1; }, "\"tried\" must be a whole number from 0"},
      {"asked past int", [](json& g) { g["asked"] = 1LL << 40; }, "\"asked\" must be a whole number from 0"},
      {"percent 101", [](json& g) { g["percent"] = 101; }, "\"percent\" must be a whole number from 0 to 100"},
      {"flag as 1", [](json& g) { g["left_by_esc"] = 1; }, "\"left_by_esc\" must be true or false"},
      {"flag null", [](json& g) { g["left_by_esc"] = nullptr; }, "\"left_by_esc\" must be true or false"},
      {"name too long", [](json& g) { g["first_name"] = std::string(1001, 'a'); }, "longer than 1000 bytes"},
      {"device name with a line end", [](json& g) { g["device_name"] = "Tab\nlet"; }, "control character"},
      {"unknown field", [](json& g) { g["colour"] = "red"; }, "has \"colour\", which no game"},
      {"problems not a list", [](json& g) { g["problems"] = json::object(); }, "\"problems\" must be a list"},
      {"problem not an object", [](json& g) { g["problems"][1] = 3; }, "problem 2: is not a JSON object"},
      {"problems out of place", [](json& g) { std::swap(g["problems"][0], g["problems"][1]); },
       "problem 1: is numbered 2"},
      {"problem of another device", [](json& g) { g["problems"][0]["device"] = "fedcba9876543210fedcba9876543210"; },
       "problem 1: \"device\" is not"},
      {"problem of another game", [](json& g) { g["problems"][1]["game"] = 8; }, "problem 2: \"game\" is not"},
      {"negative seconds", [](json& g) { g["problems"][0]["seconds"] = -0.5; }, "problem 1: \"seconds\" must be"},
      {"crosses ten as text", [](json& g) { g["problems"][0]["crosses_ten"] = "yes"; }, "\"crosses_ten\" must be true"},
      {"problem without typed", [](json& g) { g["problems"][1].erase("typed"); }, "problem 2: has no \"typed\""},
      {"problem's unknown field", [](json& g) { g["problems"][0]["hint"] = true; }, "problem 1: has \"hint\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsed afresh for each case, so that no change carries over to the next. The sample game
    // must have at least two problems, since some cases change or swap the first two.
    json game = json::parse(gameJson(keptGame(sampleGame())));
    c.change(game);
    const Outcome<KeptGame> read = readGameJson(game);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.problem().find(c.said), std::string::npos) << read.problem();
  }
}

// An empty text, unclosed brackets, a cut-off null and a byte that is not UTF-8 all get the same
// whole message, which names no field because nothing was parsed.
TEST(GameJsonReader, RefusesTextThatIsNotJson) {
  for (const char* text : {"", "{", "{\"device\":\"\xff\"}", "[1,2", "nul"})
    EXPECT_EQ(readGameJsonText(text).problem(), "is not JSON") << text;
}

}  // namespace
}  // namespace suite::testing
