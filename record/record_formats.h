// SPDX-License-Identifier: GPL-3.0-or-later
// The record as an adult reads it: CSV for a spreadsheet (RFC 4180, UTF-8,
// a header line), JSON for the results page, a table for a terminal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_string.h"
#include "base/outcome.h"
#include "record/kept_game.h"
#include "record/record_layout.h"

namespace suite {

// One cell as a spreadsheet may safely read it: quoted where it holds a comma,
// a quote or a line end, and with an apostrophe in front where it begins with
// = + - @, a tab or a carriage return, so that it is never taken for a formula.
std::string csvCell(std::string_view text);

// A game's and a problem's cells, in the order of their columns
// (record_layout.h), as the CSVs write them: an empty number or flag is none.
using GameCells = std::array<std::string, gameColumns.size()>;
using ProblemCells = std::array<std::string, problemColumns.size()>;
GameCells gameCells(const KeptGame& game);
ProblemCells problemCells(const KeptGame& game, const KeptProblem& problem);
// The inverse, for cells kept elsewhere (the class hub's store): a cell that is
// no number where one belongs reads as none (or 0 where one is needed). The
// problem's game is its cells' device and game.
KeptGame gameFromCells(const GameCells& cells);
KeptProblem problemFromCells(const ProblemCells& cells);
// The header line (the columns of record_layout.h) and one line per game, or
// per problem of the games, each ended by CR LF.
std::string recordCsv(const std::vector<KeptGame>& games);
std::string problemsCsv(const std::vector<KeptGame>& games);

// One game as a JSON object with the record's keys, and its problems, each
// with theirs, in a list under "problems"; every '<' is written \u003c, so
// the text can stand inside an HTML script element.
std::string gameJson(const KeptGame& game);
// The games so, but their problems without the game's key (device and game),
// which each problem would repeat: a third of a large page's data.
std::string gamesJson(const std::vector<KeptGame>& games);

// The text with every character that would move a terminal's cursor or change
// its state shown as '?'.
std::string shownSafely(std::string_view text);

// The games newest first, in aligned columns; characters that would move a
// terminal's cursor or change its state are shown as '?'.
std::string recordTable(const std::vector<KeptGame>& games);

// The results page with the games put into its data element, written
// <script type="application/json" id="results-data">...</script>, and the
// suite's language (a code of po/LINGUAS, "en", or "" to leave the choice to
// the browser) into <meta name="suite-language" content="">, so that the page
// speaks the language of the suite that wrote it; a failure that completes
// "the results page ..." when the page has no place for either.
Outcome<std::string> pageWithGames(std::string_view page, const std::vector<KeptGame>& games,
                                   std::string_view language = "");

}  // namespace suite
