// SPDX-License-Identifier: GPL-3.0-or-later
// The record as CSV, JSON, a page and a table: what a spreadsheet, a browser
// and a terminal make of names of any characters.
#include "record/record_formats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/record/record_folder.h"

namespace suite::testing {
namespace {

// Compares what the record's writers give for fixed games with text written out by hand, so that a
// changed column, escape or rounding fails a test. Games pass through kept(), which takes the game
// and problems from stampGame() but sets its own number and times, so the expected text depends on
// neither the clock nor the time zone. CSV goes back through parseCsv(), a reader separate from
// the writer, while cells go back through the record's own reading functions. The page tests put
// games into the shipped page and compare the rest of it with the original.
KeptGame kept(const GameResult& game) {
  KeptGame k;
  k.device = "0123456789abcdef0123456789abcdef";
  k.number = 7;
  k.began = "2026-03-14T15:07:51";
  k.ended = "2026-03-14T15:09:26";
  const KeptGame stamped = stampGame(game, k.device, 0);
  k.game = stamped.game;
  k.problems = stamped.problems;
  return k;
}

// RFC 4180 read back, as a spreadsheet reads it: rows of cells.
std::vector<std::vector<std::string>> parseCsv(const std::string& text) {
  // One row with one empty cell to begin with, so that rows.back().back() exists from the first
  // character on.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Taken anew for each character: adding a cell or a row can move the strings, and a reference
    // kept from before would dangle.
    std::string& cell = rows.back().back();
    if (quoted) {
      // A doubled quote inside quotes is one quote of the text, and its second half is skipped; a
      // quote on its own ends the quoted part.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // Only reached outside quotes, so the comma in "Smith, Jr." stays in its cell.
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // A new row has one empty cell. A CR or LF without its partner ends no row and is kept as
      // text.
      rows.emplace_back(1);
      ++i;
    } else {
      cell += c;
    }
  }
  // The CR LF after the last row has opened one more, with a single empty cell, which is no row of
  // the record.
  if (rows.back().size() == 1 && rows.back()[0].empty()) rows.pop_back();
  return rows;
}

// The apostrophe goes in front of the text before any quoting, so it stands inside the quotes:
// \r=1+2 becomes "'\r=1+2". Only the start of a text counts, as a=b shows, and a tab alone needs
// no quotes where a carriage return does.
TEST(RecordCsv, QuotesWhatNeedsItAndDisarmsFormulas) {
  const struct {
    std::string text, cell;
  } cases[] = {
      {"Anne", "Anne"},
      {"", ""},
      {"Smith, Jr.", "\"Smith, Jr.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=1+2", "'=1+2"},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      // A spreadsheet passes over a leading tab or carriage return and reads the formula behind it.
      {"\t=1+2", "'\t=1+2"},
      {"\r=1+2", "\"'\r=1+2\""},
      {"a\tb", "a\tb"},
      {"=HYPERLINK(\"x\",\"y\")", "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
      {"a=b", "a=b"},
      {"Zoë", "Zoë"},
  };
  for (const auto& c : cases) EXPECT_EQ(csvCell(c.text), c.cell) << c.text;
}

TEST(RecordCsv, HasTheHeaderLineAndRoundTripsAnyName) {
  // None of these begins like a formula: such a name would come back with an apostrophe before it.
  const std::string names[] = {"O'Brien \"Bo\"", "Smith, Jr.", "two\nlines\r\nhere", "Zoë Ångström 李", "Ann"};
  std::vector<KeptGame> games;
  for (const std::string& name : names) games.push_back(kept(sampleGame(name, name)));
  // The last game alone has no digits and was not left by ESC, for the checks on rows.back()
  // below.
  games.back().game.digits = std::nullopt;
  games.back().game.leftByEsc = false;
  const std::string csv = recordCsv(games);
  ASSERT_EQ(csv.substr(0, csv.find("\r\n")),
            "device,game,began,ended,child,first_name,last_name,lesson,option,option_name,digits,numbers,asked,tried,"
            "right,percent,left_by_esc,device_name");
  const auto rows = parseCsv(csv);
  // One row more than the names, for the header. The CR LF inside the third name must not count as
  // the end of a row.
  ASSERT_EQ(rows.size(), std::size(names) + 1);
  for (std::size_t i = 0; i < std::size(names); ++i) {
    ASSERT_EQ(rows[i + 1].size(), gameColumns.size());
    EXPECT_EQ(rows[i + 1][5], names[i]);
    EXPECT_EQ(rows[i + 1][6], names[i]);
  }
  EXPECT_EQ(rows[1], (std::vector<std::string>{"0123456789abcdef0123456789abcdef", "7", "2026-03-14T15:07:51",
                                               "2026-03-14T15:09:26", "", "O'Brien \"Bo\"", "O'Brien \"Bo\"", "TAMBEL",
                                               "4", "Answers only", "3", "2", "5", "3", "2", "67", "1", ""}));
  // Cell 10 is digits, where no value is an empty cell and not 0; cell 16 is left_by_esc, where
  // false is written as 0.
  EXPECT_EQ(rows.back()[10], "");
  EXPECT_EQ(rows.back()[16], "0");
  // A game that counts no tries has no percent.
  KeptGame helped = kept(sampleGame());
  helped.game.percent = std::nullopt;
  EXPECT_EQ(parseCsv(recordCsv({helped}))[1][15], "");
}

TEST(ProblemsCsv, HasARowAProblemKeyedByTheDeviceAndTheGame) {
  // The second game has no problems and so adds no row. Typed digits are digit:place, counted from
  // the units, with esc for the empty step: after the esc, 5:0 1:1 1:2 makes 115. 58 + 67 is 125,
  // and the missing ten is the forgotten carry. Seconds are rounded to one decimal, 12.96 to 13.0.
  const std::string csv = problemsCsv({kept(sampleGame()), kept(GameResult{})});
  EXPECT_EQ(csv,
            "device,game,problem,numbers,answer,typed,right,second_try,shown_answer,seconds,crosses_ten,mistake\r\n"
            "0123456789abcdef0123456789abcdef,7,1,45 37,82,2:0 8:1,1,0,0,6.0,,\r\n"
            "0123456789abcdef0123456789abcdef,7,2,58 67,115,5:0 esc 5:0 1:1 1:2,0,0,0,13.0,,forgot-carry\r\n");
}

TEST(RecordCells, ReadBackAsTheyWereWritten) {
  std::vector<KeptGame> games = {kept(sampleGame("Zoë, \"Z\"", "O'Brien")), kept(GameResult{})};
  games[0].child = "Zoë O'Brien";
  games[0].deviceName = "Tablet 3";
  // True and false here, as no value is a third state, written as an empty cell.
  games[0].problems[0].crossesTen = true;
  games[0].problems[1].crossesTen = false;
  games[0].problems[1].seconds = 0.5;
  games[1].number.reset();
  games[1].game.percent.reset();
  std::vector<KeptGame> read;
  for (const KeptGame& game : games) {
    // A game's cells do not hold its problems, so these are read from their own cells and added to
    // the game just read.
    read.push_back(gameFromCells(gameCells(game)));
    for (const KeptProblem& problem : game.problems)
      read.back().problems.push_back(problemFromCells(problemCells(game, problem)));
  }
  // Compared as CSV, so only what the CSV shows has to survive: seconds of 6.04 may come back as
  // 6.0.
  EXPECT_EQ(recordCsv(read), recordCsv(games));
  EXPECT_EQ(problemsCsv(read), problemsCsv(games));
  // The seconds as another store may give them back.
  ProblemCells cells = problemCells(games[0], games[0].problems[0]);
  const struct {
    std::string cell;
    double seconds;
  } seconds[] = {{"5", 5}, {"5.0", 5}, {"7.25", 7.25}, {"1e1", 10}, {"", 0}, {"x", 0}, {"5,5", 0}};
  for (const auto& c : seconds) {
    // Cell 9 is seconds. A cell that is not a number as a whole gives 0, so "5,5" is not read as
    // 5.
    cells[9] = c.cell;
    EXPECT_EQ(problemFromCells(cells).seconds, c.seconds) << c.cell;
  }
}

TEST(RecordJson, HasTheRecordsKeysAndTypesAndNoTextCanCloseTheScript) {
  GameResult game = sampleGame("</script><script>alert(1)</script>", "Ze\"\\\n");
  game.numbers = std::nullopt;
  game.problems.pop_back();
  KeptGame unnumbered = kept(game);
  unnumbered.number = std::nullopt;  // the page's, until the browser gives it its number
  EXPECT_EQ(gameJson(unnumbered),
            "{\"device\":\"0123456789abcdef0123456789abcdef\",\"game\":null,\"began\":\"2026-03-14T15:07:51\","
            "\"ended\":\"2026-03-14T15:09:26\",\"child\":\"\","
            "\"first_name\":\"\\u003c/script>\\u003cscript>alert(1)\\u003c/script>\","
            "\"last_name\":\"Ze\\\"\\\\\\n\",\"lesson\":\"TAMBEL\",\"option\":4,\"option_name\":\"Answers only\","
            "\"digits\":3,\"numbers\":null,\"asked\":5,\"tried\":3,\"right\":2,\"percent\":67,"
            "\"left_by_esc\":true,\"device_name\":\"\",\"problems\":[{\"device\":\"0123456789abcdef0123456789abcdef\","
            "\"game\":null,"
            "\"problem\":1,\"numbers\":\"45 37\",\"answer\":\"82\",\"typed\":\"2:0 8:1\",\"right\":true,"
            "\"second_try\":false,\"shown_answer\":false,\"seconds\":6.0,\"crosses_ten\":null,\"mistake\":\"\"}]}");
  EXPECT_EQ(gamesJson({}), "[]");
}

TEST(RecordJson, TheGamesListLeavesEachProblemsKeyToItsGame) {
  const std::string json = gamesJson({kept(sampleGame()), kept(sampleGame())});
  const std::string game = gameJson(kept(sampleGame()));
  // Starts at "problems" so that it cannot match the game's own device and number, which stay in
  // the list.
  const std::string keyed = ",\"problems\":[{\"device\":\"0123456789abcdef0123456789abcdef\",\"game\":7,\"problem\":";
  const std::size_t problems = game.find(keyed);
  ASSERT_NE(problems, std::string::npos);
  std::string keyFree = game;
  keyFree.replace(problems, keyed.size(), ",\"problems\":[{\"problem\":");
  const std::string second = "},{\"device\":\"0123456789abcdef0123456789abcdef\",\"game\":7,\"problem\":2";
  ASSERT_NE(keyFree.find(second), std::string::npos);
  keyFree.replace(keyFree.find(second), second.size(), "},{\"problem\":2");
  // The same game twice also shows what stands between two games: a comma and a line break.
  EXPECT_EQ(json, "[" + keyFree + ",\n" + keyFree + "]");
}

TEST(ResultsPage, TheShippedPageTakesTheGamesIntoItsDataElementOnly) {
  // Binary, so that the bytes compared below are those of the file.
  std::ifstream in(SHIPPED_RESULTS_PAGE, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(shipped.empty());
  const std::vector<KeptGame> games = {kept(sampleGame("</script>Bo")), kept(sampleGame("Zoë"))};
  const Outcome<std::string> page = pageWithGames(shipped, games);
  ASSERT_TRUE(page) << page.problem();
  const std::string element = "id=\"results-data\">";
  const std::size_t data = page->find(element) + element.size();
  // If find() fails, npos plus the length wraps round to a small number, 17 for these 18
  // characters, so the check is against the same wrapped sum and not npos.
  ASSERT_NE(data, std::string::npos + element.size());
  // Ends at the first closing tag after the data. Were the one in the first child's name written
  // as it stands, the piece would end there and differ from the JSON.
  EXPECT_EQ(page->substr(data, page->find("</script>", data) - data), gamesJson(games));
  // Everything else is the page as shipped.
  const std::size_t shippedData = shipped.find(element) + element.size();
  EXPECT_EQ(page->substr(0, data), shipped.substr(0, shippedData));
  EXPECT_EQ(page->substr(page->find("</script>", data)), shipped.substr(shipped.find("</script>", shippedData)));
  // A page without the data element is a failure, not a page without games.
  EXPECT_FALSE(pageWithGames("<html>no data here</html>", games));
}

// The page the window writes speaks the suite's language, whatever the browser's.
TEST(ResultsPage, TheShippedPageTakesTheSuitesLanguageIntoItsHeadOnly) {
  std::ifstream in(SHIPPED_RESULTS_PAGE, std::ios::binary);
  const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<KeptGame> games = {kept(sampleGame())};
  const std::string empty = "<meta name=\"suite-language\" content=\"\">";
  const Outcome<std::string> browsers = pageWithGames(shipped, games), german = pageWithGames(shipped, games, "de");
  ASSERT_TRUE(browsers && german) << german.problem();
  // The page made without a language, with that one element replaced: a difference anywhere else
  // fails the comparison.
  std::string expected = *browsers;
  ASSERT_NE(expected.find(empty), std::string::npos);
  expected.replace(expected.find(empty), empty.size(), "<meta name=\"suite-language\" content=\"de\">");
  EXPECT_EQ(*german, expected);
  // A quote that would end the attribute, a space, and a letter outside ASCII: each is refused,
  // and no page is made.
  for (const char* unsafe : {"de\"><script>", "de fr", "d\xc3\xa9"})
    EXPECT_FALSE(pageWithGames(shipped, games, unsafe)) << unsafe;
  // Has a place for the games but none for the language, which must fail and not be passed over.
  EXPECT_FALSE(pageWithGames("<script type=\"application/json\" id=\"results-data\"></script>", games, "de"));
}

TEST(RecordTable, ShowsTheNewestFirstInColumnsWithNothingThatMovesTheCursor) {
  GameResult older = sampleGame("Ann", "Lee");
  GameResult newer = sampleGame("Zoë\x1b[2J", "Li\n");
  newer.lesson = "PIVOLEN";
  KeptGame last = kept(newer);
  // kept() gives both games the same times, so the newer one needs a later start of its own.
  last.began = "2026-03-15T09:00:00";
  // Handed over oldest first. The escape character and the line break each become a question mark,
  // and the [2J left behind is plain text. Columns are padded by characters, not bytes: ë is two
  // bytes but takes one place, so Lesson still lines up.
  const std::string table = recordTable({kept(older), last});
  EXPECT_EQ(table,
            "Began                Child        Lesson   Option          Digits  Numbers  Right  Tried   %  ESC\n"
            "2026-03-15 09:00:00  Zoë?[2J Li?  PIVOLEN  4 Answers only       3        2      2      3  67  ESC\n"
            "2026-03-14 15:07:51  Ann Lee      TAMBEL   4 Answers only       3        2      2      3  67  ESC\n");
  EXPECT_EQ(recordTable({}), "No games have been kept yet.\n");
}

}  // namespace
}  // namespace suite::testing
