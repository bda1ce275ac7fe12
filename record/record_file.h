// The adult's record of games in the window and the headless twin: one SQLite
// file, any user's tools can open it. Its layout has a version (PRAGMA
// user_version) and the migrations that bring an older file up to date are
// here; a file of a newer version is left alone.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/outcome.h"
#include "record/environment.h"
#include "record/game_result.h"
#include "record/kept_game.h"

namespace suite {

// The layout this suite writes and reads.
int recordSchemaVersion();

// $XDG_DATA_HOME/arithmetic-suite/results.sqlite3, or the same under
// ~/.local/share; nothing when neither names an absolute folder.
std::optional<std::string> recordFilePath(const Environment& environment);

// Keeps one game in one transaction, making the file (and its folder) when
// there is none; waits a while for another window that is writing. When it
// fails, the file is as it was.
Outcome<> keepInRecord(const std::string& path, const GameResult& result, std::time_t ended);

// keepInRecord, saying on standard error, in one line, when the game was not kept.
void keepInRecordOrSay(const std::optional<std::string>& path, const GameResult& result, std::time_t ended);

// The games in the order they were kept. A missing file is a record with no
// games; reading writes nothing.
Outcome<std::vector<KeptGame>> readRecord(const std::string& path);

// Removes the file and what SQLite keeps beside it; whether there was a file.
Outcome<bool> forgetRecord(const std::string& path);

}  // namespace suite
