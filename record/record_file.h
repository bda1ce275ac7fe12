// SPDX-License-Identifier: GPL-3.0-or-later
// The adult's record of games in the window and the headless twin: one SQLite
// file, any user's tools can open it. Its layout has a version (PRAGMA
// user_version) and the migrations that bring an older file up to date are
// here; a file of a newer or unknown version is left alone, and one rebuilt
// from its text (which keeps no version) is known by its tables.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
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

// Keeps one game in one transaction, after any games kept aside, making the
// file (0600, and its folder 0700) when there is none; waits a while for
// another window that is writing. When it fails, the file is as it was.
Outcome<> keepInRecord(const std::string& path, const GameResult& result, std::time_t ended);

// A file of its own beside the record, named after it: results.sqlite3 and
// "aside" give results-aside.sqlite3, so that what lives beside the record
// never changes the record's own layout.
std::string fileBesideRecord(const std::string& recordFile, std::string_view role);

// Beside the record: where a game goes that the record cannot take now (held
// by another program, damaged, of a version this suite cannot read), until
// the next game or start takes it in.
std::string keptAsideFile(const std::string& recordFile);

// keepInRecord, else the game kept aside; either way said on standard error
// in one line when the record did not take it.
void keepInRecordOrSay(const std::optional<std::string>& path, const GameResult& result, std::time_t ended);

// The games kept aside, taken into the record when there are any and it can
// take them now; whether it did. Says nothing: a game not taken in stays aside.
bool takeInKeptAside(const std::string& recordFile);

// The games in the order they were kept. A missing file is a record with no
// games. Games kept aside are taken in first, and an older file brought up to
// date; nothing else is written.
Outcome<std::vector<KeptGame>> readRecord(const std::string& path);

// Joins the name `name` to the child `to` is (case and spaces as
// child_names.h compares them), so that their games are one child, kept
// beside the games in the record (made when there is none). When it fails,
// the record is as it was.
Outcome<> joinChildren(const std::string& path, std::string_view name, std::string_view to);

// Undoes the joins of `name`: to the child it was joined to, and of the
// names joined to it; a failure when it was joined to none.
Outcome<> separateChild(const std::string& path, std::string_view name);

// Gives the device the adult's name for it (record/device_name.h), or none
// when `name` is empty; every game of the record carries it from then on.
// The record is as it was when it fails.
Outcome<> nameDevice(const std::string& path, std::string_view name);

// The device the record's games are played on: its id (32 lower-case hex
// digits, made once per record) and the adult's name for it. The record is
// made when there is none, so that a device has its id before its first game.
struct RecordDevice {
  std::string id;
  std::string name;
};
Outcome<RecordDevice> recordDevice(const std::string& path);

// Erases every game of the record and of those kept aside, inside the files
// (which stay, empty), under their write lock, so that a game being kept at
// that moment goes into the new record; a file that is no database is
// removed. Whether there were games.
Outcome<bool> forgetRecord(const std::string& path);

}  // namespace suite
