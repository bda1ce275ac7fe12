// SPDX-License-Identifier: GPL-3.0-or-later
// Real-window tests whose programs keep their data in a folder of the test's
// own, and read their record back; skipped without the window's tools (or
// sqlite3).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/suite_window.h"

namespace suite::testing {

// A real-window test whose programs keep their data in a folder of the test's own.
class WindowWithDataHome : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = missingWindowTools(); !missing.empty()) GTEST_SKIP() << missing;
    std::string pattern = (std::filesystem::temp_directory_path() / "suite-window-data-XXXXXX").string();
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    dataHome_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dataHome_.empty()) std::filesystem::remove_all(dataHome_, ignored);
  }

  std::string recordFile() const { return (dataHome_ / "arithmetic-suite" / "results.sqlite3").string(); }

  std::filesystem::path dataHome_;
};

// The same, reading the record back with Debian's sqlite3.
class WindowWithRecord : public WindowWithDataHome {
 protected:
  static constexpr std::chrono::seconds recordPatience{20};

  void SetUp() override {
    if (!onPath("sqlite3")) GTEST_SKIP() << "sqlite3 is not installed, so the record cannot be read back";
    WindowWithDataHome::SetUp();
  }

  // The rows sqlite3 prints for `sql` once there are some, or nothing after a while.
  std::string rowsOnceKept(const std::string& sql) const {
    std::string rows;
    for (const auto until = std::chrono::steady_clock::now() + recordPatience; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(100))) {
      rows.clear();
      if (std::filesystem::exists(recordFile()) &&
          runCommand("sqlite3 -separator '|' '" + recordFile() + "' \"" + sql + "\" 2>/dev/null", &rows) &&
          !rows.empty())
        break;
    }
    return rows;
  }
};

}  // namespace suite::testing
