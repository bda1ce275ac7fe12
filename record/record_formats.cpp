// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/record_formats.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <sstream>

namespace suite {

namespace {

// An absent number becomes an empty cell, not "0", so that parsed() gives back nothing for it and
// jsonValue() writes null.
std::string number(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

std::string flag(bool value) { return value ? "1" : "0"; }

// The whole cell must be the number: std::from_chars skips no leading spaces and takes no plus
// sign, and the check on `end` refuses leftovers. "12" gives 12; "", "12x" and a value too large
// for Number all give nothing.
template <typename Number>
std::optional<Number> parsed(const std::string& cell) {
  Number value{};
  const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
  return value;
}

// Through a stream of the classic locale, so that a decimal point reads as one
// whatever the user's locale (and the page's C++ library has no from_chars
// for a double).
std::optional<double> decimalOf(const std::string& cell) {
  std::istringstream in(cell);
  in.imbue(std::locale::classic());
  double value = 0;
  // The peek makes sure the number reached the end of the cell, so "2.5" reads as 2.5 while "2.5s"
  // gives nothing.
  if (!(in >> value) || in.peek() != std::istringstream::traits_type::eof()) return std::nullopt;
  return value;
}

// Three states: an empty cell is unknown, "0" is false, and other text counts as true. Callers
// that need a plain bool choose what unknown means with value_or.
std::optional<bool> flagOf(const std::string& cell) {
  if (cell.empty()) return std::nullopt;
  return cell != "0";
}

}  // namespace

// The order here is a contract: gameFromCells() reads the same cells back by index, and
// jsonObject() pairs them with gameColumns by position. A new field has to be put at the same
// place in all three, or values land under the wrong name.
GameCells gameCells(const KeptGame& kept) {
  const GameResult& g = kept.game;
  return {kept.device,
          kept.number ? std::to_string(*kept.number) : std::string(),
          kept.began,
          kept.ended,
          kept.child,
          g.firstName,
          g.lastName,
          g.lesson,
          std::to_string(g.option),
          g.optionName,
          number(g.digits),
          number(g.numbers),
          std::to_string(g.asked),
          std::to_string(g.tried),
          std::to_string(g.right),
          number(g.percent),
          flag(g.leftByEsc),
          kept.deviceName};
}

// The first two cells are the key of the game the problem belongs to, taken from `game` because
// the problem itself does not hold it. The order must match problemColumns and the indices in
// problemFromCells().
ProblemCells problemCells(const KeptGame& game, const KeptProblem& p) {
  char seconds[32];
  // Seconds keep one decimal, so 3.14 is written as 3.1 and the finer part is lost on reading
  // back.
  std::snprintf(seconds, sizeof seconds, "%.1f", p.seconds);
  return {game.device,
          game.number ? std::to_string(*game.number) : std::string(),
          std::to_string(p.place),
          p.numbers,
          p.answer,
          p.typed,
          flag(p.right),
          flag(p.secondTry),
          flag(p.shownAnswer),
          seconds,
          p.crossesTen ? flag(*p.crossesTen) : std::string(),
          p.mistake};
}

// The inverse of gameCells(), index for index. It never fails: a required number that cannot be
// read becomes 0, while an optional one (the game's number, digits, numbers, percent) stays empty,
// so unknown is not mistaken for zero. The problems are not in these cells, so `problems` is left
// for the caller to fill.
KeptGame gameFromCells(const GameCells& c) {
  KeptGame kept;
  kept.device = c[0];
  kept.number = parsed<std::int64_t>(c[1]);
  kept.began = c[2];
  kept.ended = c[3];
  kept.child = c[4];
  GameResult& g = kept.game;
  g.firstName = c[5];
  g.lastName = c[6];
  g.lesson = c[7];
  g.option = parsed<int>(c[8]).value_or(0);
  g.optionName = c[9];
  g.digits = parsed<int>(c[10]);
  g.numbers = parsed<int>(c[11]);
  g.asked = parsed<int>(c[12]).value_or(0);
  g.tried = parsed<int>(c[13]).value_or(0);
  g.right = parsed<int>(c[14]).value_or(0);
  g.percent = parsed<int>(c[15]);
  g.leftByEsc = flagOf(c[16]).value_or(false);
  kept.deviceName = c[17];
  return kept;
}

// Cells 0 and 1, the game's key, are not read here; whoever calls this has to match the problem to
// its game.
KeptProblem problemFromCells(const ProblemCells& c) {
  KeptProblem p;
  p.place = parsed<int>(c[2]).value_or(0);
  p.numbers = c[3];
  p.answer = c[4];
  p.typed = c[5];
  p.right = flagOf(c[6]).value_or(false);
  p.secondTry = flagOf(c[7]).value_or(false);
  p.shownAnswer = flagOf(c[8]).value_or(false);
  p.seconds = decimalOf(c[9]).value_or(0);
  // Kept optional, unlike the flags above: an empty cell means it is not known whether the problem
  // crosses ten, which differs from "0".
  p.crossesTen = flagOf(c[10]);
  p.mistake = c[11];
  return p;
}

namespace {

// Code points, for lining columns up; a broken sequence counts a byte each.
std::size_t shownWidth(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them and
  // they are skipped. "é" is two bytes, C3 A9, and counts as one.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// One value of a column as JSON: an empty number is null.
std::string jsonValue(CellKind kind, const std::string& cell) {
  switch (kind) {
    case CellKind::text: return jsonString(cell);
    case CellKind::whole:
    // The cell goes out unquoted, so it must already be the text of a number, as the cell builders
    // above make it.
    case CellKind::seconds: return cell.empty() ? "null" : cell;
    case CellKind::flag: return cell.empty() ? "null" : cell == "1" ? "true" : "false";
  }
  return "null";
}

// From the column `first` on.
template <std::size_t size>
std::string jsonObject(const std::array<RecordColumn, size>& columns, const std::array<std::string, size>& cells,
                       std::size_t first = 0) {
  std::string json = "{";
  for (std::size_t i = first; i < size; ++i)
    json += (i > first ? "," : "") + jsonString(columns[i].name) + ":" + jsonValue(columns[i].kind, cells[i]);
  return json + "}";
}

// One CSV line of the items' texts.
template <typename Items, typename Text>
std::string csvLine(const Items& items, Text text) {
  std::string line;
  for (const auto& item : items) line += (line.empty() ? "" : ",") + csvCell(text(item));
  return line + "\r\n";
}

}  // namespace

std::string csvCell(std::string_view text) {
  std::string cell(text);
  // Spreadsheets take a cell that starts with one of these characters as a formula; a leading
  // apostrophe makes it text. This touches negative numbers too: -5 becomes '-5. It comes before
  // the quoting, so that the apostrophe ends up inside the quotes.
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos) cell.insert(0, "'");
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) {
    // A quote inside a quoted cell is doubled, so a"b is written "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string recordCsv(const std::vector<KeptGame>& games) {
  std::string csv = csvLine(gameColumns, [](const RecordColumn& column) { return column.name; });
  for (const KeptGame& game : games) csv += csvLine(gameCells(game), [](const std::string& cell) { return cell; });
  return csv;
}

// One line for each problem, not for each game: a game without problems leaves no line here,
// though recordCsv() still lists it.
std::string problemsCsv(const std::vector<KeptGame>& games) {
  std::string csv = csvLine(problemColumns, [](const RecordColumn& column) { return column.name; });
  for (const KeptGame& game : games)
    for (const KeptProblem& problem : game.problems)
      csv += csvLine(problemCells(game, problem), [](const std::string& cell) { return cell; });
  return csv;
}

namespace {

// The problems' first columns are their game's key; `problemsFrom` 0 repeats
// it in each problem, keyFree leaves it to the game.
constexpr std::size_t keyFree = 2;
// keyFree skips exactly these two columns; if they moved, gamesJson() would drop other fields from
// its problems without an error.
static_assert(problemColumns[0].name == "device" && problemColumns[1].name == "game");

std::string gameJson(const KeptGame& kept, std::size_t problemsFrom) {
  std::string problems;
  for (const KeptProblem& problem : kept.problems)
    problems += (problems.empty() ? "" : ",") + jsonObject(problemColumns, problemCells(kept, problem), problemsFrom);
  std::string json = jsonObject(gameColumns, gameCells(kept));
  // Takes off the closing brace of the game's object so that "problems" can be added as its last
  // member; the brace is put back after the array.
  json.pop_back();
  return json + ",\"problems\":[" + problems + "]}";
}

}  // namespace

// A game that stands alone repeats its key in each problem, whereas gamesJson() leaves it out,
// since there each problem sits within its game.
std::string gameJson(const KeptGame& kept) { return gameJson(kept, 0); }

std::string gamesJson(const std::vector<KeptGame>& games) {
  std::string json = "[";
  for (std::size_t i = 0; i < games.size(); ++i) json += (i ? ",\n" : "") + gameJson(games[i], keyFree);
  return json + "]";
}

// C0 controls, DEL and the C1 controls (U+0080-U+009F, C2 80-C2 9F in UTF-8)
// can all move a terminal's cursor or start an escape sequence.
std::string shownSafely(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F) {
      out += '?';
    } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      out += '?';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string recordTable(const std::vector<KeptGame>& games) {
  if (games.empty()) return "No games have been kept yet.\n";
  using Row = std::array<std::string, 10>;
  std::vector<Row> rows = {{"Began", "Child", "Lesson", "Option", "Digits", "Numbers", "Right", "Tried", "%", "ESC"}};
  // Numbers line up on the right, words on the left.
  constexpr std::array<bool, 10> rightAligned = {false, false, false, false, true, true, true, true, true, false};
  // Walks backwards, so that the game kept last comes first in the table.
  for (auto game = games.rbegin(); game != games.rend(); ++game) {
    const GameResult& g = game->game;
    std::string began = game->began;
    std::replace(began.begin(), began.end(), 'T', ' ');
    rows.push_back({began, shownSafely(g.firstName + " " + g.lastName), g.lesson,
                    std::to_string(g.option) + " " + shownSafely(g.optionName), number(g.digits), number(g.numbers),
                    std::to_string(g.right), std::to_string(g.tried), number(g.percent), g.leftByEsc ? "ESC" : ""});
  }
  // The header is already the first of the rows, so a column is never narrower than its title.
  std::array<std::size_t, 10> widths{};
  for (const Row& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], shownWidth(row[i]));
  // The record is one device's: its name, when the adult gave one, heads the table.
  std::string table = games.front().deviceName.empty() ? "" : "Device: " + shownSafely(games.front().deviceName) + "\n";
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      // Widths are the maximum over these same rows, so the subtraction cannot go below zero.
      // Padding is counted in code points, because std::setw or size() would count bytes and shift
      // names with accents.
      const std::string padding(widths[i] - shownWidth(row[i]), ' ');
      if (i) line += "  ";
      line += rightAligned[i] ? padding + row[i] : row[i] + padding;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + "\n";
  }
  return table;
}

Outcome<std::string> pageWithGames(std::string_view page, const std::vector<KeptGame>& games,
                                   std::string_view language) {
  // The elements exactly as the page is written, so that no mention of them elsewhere in the page is taken for them.
  constexpr std::string_view opening = "<script type=\"application/json\" id=\"results-data\">";
  constexpr std::string_view languageMeta = "<meta name=\"suite-language\" content=\"\">";
  const Failure noPlace{"has no place for the games"};
  const std::size_t element = page.find(opening);
  if (element == std::string_view::npos) return noPlace;
  const std::size_t data = element + opening.size();
  // The search starts after the opening tag, so that the end of an earlier script is not taken for
  // this one. What stood between the two tags is replaced by the games.
  const std::size_t close = page.find("</script>", data);
  if (close == std::string_view::npos) return noPlace;
  std::string written = std::string(page.substr(0, data)) + gamesJson(games) + std::string(page.substr(close));
  // Without a language the page needs no language element, and one that is there stays empty.
  if (language.empty()) return written;
  // A language's code is letters, '_' and '-' ("pt_BR"): nothing that could end the attribute.
  if (language.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_-") != std::string_view::npos)
    return Failure{"cannot say the language \"" + std::string(language) + "\""};
  const std::size_t meta = written.find(languageMeta);
  // The text up to `element` is the same in `page` and `written`, so the two offsets can be
  // compared. A match further on could lie within the games' own text and is refused.
  if (meta == std::string::npos || meta > element) return Failure{"has no place for the language"};
  // The last two characters of the element are the closing quote and the angle bracket; stepping
  // back over them puts the code between the quotes, giving content="pt_BR".
  written.insert(meta + languageMeta.size() - 2, language);
  return written;
}

}  // namespace suite
