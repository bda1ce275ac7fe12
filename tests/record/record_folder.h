// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test's own for record files, removed at the end, and the
// games the record tests keep.
#pragma once

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "record/game_result.h"
#include "tests/support/file_text.h"

namespace suite::testing {

class RecordFolder {
 public:
  // Under `parent`, or the temporary folder.
  explicit RecordFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "suite-record-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + parent.string());
    path_ = pattern;
  }
  ~RecordFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name = "results.sqlite3") const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline GameResult sampleGame(std::string firstName = "Anne", std::string lastName = "Lee") {
  GameResult game;
  game.firstName = std::move(firstName);
  game.lastName = std::move(lastName);
  game.lesson = "TAMBEL";
  game.option = 4;
  game.optionName = "Answers only";
  game.digits = 3;
  game.numbers = 2;
  game.asked = 5;
  game.tried = 3;
  game.right = 2;
  game.percent = 67;
  game.leftByEsc = true;
  game.secondsPlayed = 95;
  // 45 + 37 right at once; 58 + 67 started again after ESC and left wrong.
  game.problems = {
      ProblemResult{{45, 37}, {{2, 0}, {8, 1}}, true, false, false, 6.04, std::nullopt, Operation::addition},
      ProblemResult{{58, 67},
                    {{5, 0}, {}, {5, 0}, {1, 1}, {1, 2}},
                    false,
                    false,
                    false,
                    12.96,
                    std::nullopt,
                    Operation::addition}};
  return game;
}

// A statement on the file from a connection of the test's own.
inline bool runSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace suite::testing
