#include "record/record_formats.h"

#include <algorithm>
#include <cstdio>

namespace suite {

namespace {

std::string number(const std::optional<int>& value) { return value ? std::to_string(*value) : std::string(); }

// The cells of one game, in the order of recordColumns.
std::array<std::string, recordColumns.size()> cells(const KeptGame& kept) {
  const GameResult& g = kept.game;
  return {kept.device,
          kept.began,
          kept.ended,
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
          std::to_string(g.percent),
          g.leftByEsc ? "1" : "0"};
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || c == '<') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

namespace {

// Code points, for lining columns up; a broken sequence counts a byte each.
std::size_t shownWidth(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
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

}  // namespace

std::string csvCell(std::string_view text) {
  std::string cell(text);
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell[0]) != std::string_view::npos) cell.insert(0, "'");
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string recordCsv(const std::vector<KeptGame>& games) {
  std::string csv;
  for (const std::string_view column : recordColumns) csv += std::string(csv.empty() ? "" : ",") + std::string(column);
  csv += "\r\n";
  for (const KeptGame& game : games) {
    bool first = true;
    for (const std::string& cell : cells(game)) {
      if (!first) csv += ',';
      first = false;
      csv += csvCell(cell);
    }
    csv += "\r\n";
  }
  return csv;
}

std::string gameJson(const KeptGame& kept) {
  const GameResult& g = kept.game;
  const auto orNull = [](const std::optional<int>& v) { return v ? std::to_string(*v) : std::string("null"); };
  const std::array<std::string, recordColumns.size()> values = {jsonString(kept.device),
                                                                jsonString(kept.began),
                                                                jsonString(kept.ended),
                                                                jsonString(g.firstName),
                                                                jsonString(g.lastName),
                                                                jsonString(g.lesson),
                                                                std::to_string(g.option),
                                                                jsonString(g.optionName),
                                                                orNull(g.digits),
                                                                orNull(g.numbers),
                                                                std::to_string(g.asked),
                                                                std::to_string(g.tried),
                                                                std::to_string(g.right),
                                                                jsonString(std::to_string(g.percent)),
                                                                g.leftByEsc ? "true" : "false"};
  std::string json = "{";
  for (std::size_t i = 0; i < values.size(); ++i)
    json += (i ? "," : "") + jsonString(recordColumns[i]) + ":" + values[i];
  return json + "}";
}

std::string gamesJson(const std::vector<KeptGame>& games) {
  std::string json = "[";
  for (std::size_t i = 0; i < games.size(); ++i) json += (i ? ",\n" : "") + gameJson(games[i]);
  return json + "]";
}

std::string recordTable(const std::vector<KeptGame>& games) {
  if (games.empty()) return "No games have been kept yet.\n";
  using Row = std::array<std::string, 10>;
  std::vector<Row> rows = {{"Began", "Child", "Lesson", "Option", "Digits", "Numbers", "Right", "Tried", "%", "ESC"}};
  // Numbers line up on the right, words on the left.
  constexpr std::array<bool, 10> rightAligned = {false, false, false, false, true, true, true, true, true, false};
  for (auto game = games.rbegin(); game != games.rend(); ++game) {
    const GameResult& g = game->game;
    std::string began = game->began;
    std::replace(began.begin(), began.end(), 'T', ' ');
    rows.push_back({began, shownSafely(g.firstName + " " + g.lastName), g.lesson,
                    std::to_string(g.option) + " " + shownSafely(g.optionName), number(g.digits), number(g.numbers),
                    std::to_string(g.right), std::to_string(g.tried), std::to_string(g.percent),
                    g.leftByEsc ? "ESC" : ""});
  }
  std::array<std::size_t, 10> widths{};
  for (const Row& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], shownWidth(row[i]));
  std::string table;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const std::string padding(widths[i] - shownWidth(row[i]), ' ');
      if (i) line += "  ";
      line += rightAligned[i] ? padding + row[i] : row[i] + padding;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + "\n";
  }
  return table;
}

Outcome<std::string> pageWithGames(std::string_view page, const std::vector<KeptGame>& games) {
  // The element exactly as the page is written, so that no mention of it elsewhere in the page is taken for it.
  constexpr std::string_view opening = "<script type=\"application/json\" id=\"results-data\">";
  const Failure noPlace{"has no place for the games"};
  const std::size_t element = page.find(opening);
  if (element == std::string_view::npos) return noPlace;
  const std::size_t data = element + opening.size();
  const std::size_t close = page.find("</script>", data);
  if (close == std::string_view::npos) return noPlace;
  return std::string(page.substr(0, data)) + gamesJson(games) + std::string(page.substr(close));
}

}  // namespace suite
