// SPDX-License-Identifier: GPL-3.0-or-later
// The store on each engine for the hub's tests: SQLite in a folder of the
// test's own, PostgreSQL in a private cluster (the test skipped, with the
// reason, where none can be had); and games to keep in it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hub/store.h"
#include "tests/record/record_folder.h"
#include "tests/support/private_postgresql.h"

namespace suite::testing {

enum class Engine { sqlite, postgresql };

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::sqlite ? "SQLite" : "PostgreSQL";
}

class HubStoreTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::sqlite) {
      url_ = "sqlite:" + folder_.file("state/hub.sqlite3");
    } else {
      SUITE_NEED_POSTGRESQL(cluster_);
      std::string why;
      ASSERT_TRUE(cluster_->createDatabase("hub", why)) << why;
      url_ = cluster_->url("hub");
    }
    store_ = open();
  }

  std::unique_ptr<hub::Store> open() const {
    Outcome<std::unique_ptr<hub::Store>> opened = hub::openStore(url_);
    if (!opened) ADD_FAILURE() << "cannot open " << url_ << ": " << opened.problem();
    return opened ? std::move(opened).value() : nullptr;
  }

  RecordFolder folder_;
  std::unique_ptr<PrivatePostgresql> cluster_;
  std::string url_;
  std::unique_ptr<hub::Store> store_;
};

// A game of the device's with `problems` problems, every optional cell given
// or not by turns, so that a store that loses a none or a zero shows it.
inline KeptGame sampleGame(const std::string& device, std::int64_t number, const std::string& firstName = "Anne",
                           int problems = 3) {
  KeptGame game;
  game.device = device;
  game.number = number;
  game.deviceName = "Tablet 3";
  game.began = "2027-01-02T09:1" + std::to_string(number % 10) + ":00";
  game.ended = "2027-01-02T09:2" + std::to_string(number % 10) + ":30";
  game.child = number % 2 ? "" : firstName + " Smith";
  GameResult& g = game.game;
  g.firstName = firstName;
  g.lastName = "Smith";
  g.lesson = number % 2 ? "TAMBEL" : "PIVOLEN";
  g.option = 1 + static_cast<int>(number % 4);
  g.optionName = "Examples with help";
  if (number % 2) g.digits = 3;
  if (number % 2) g.numbers = 2;
  g.asked = problems;
  g.tried = problems;
  g.right = problems - 1;
  if (number % 3) g.percent = 67;
  g.leftByEsc = number % 5 == 0;
  for (int place = 1; place <= problems; ++place) {
    KeptProblem p;
    p.place = place;
    p.numbers = std::to_string(40 + place) + " 37";
    p.answer = std::to_string(77 + place);
    p.typed = "8:1 esc 7:1 " + std::to_string(place) + ":0";
    p.right = place != 1;
    p.secondTry = place == 2;
    p.shownAnswer = place == 3;
    p.seconds = 2.5 * place;
    if (place % 3 == 1) p.crossesTen = true;
    if (place % 3 == 2) p.crossesTen = false;
    p.mistake = place == 1 ? "carry-forgotten" : "";
    game.problems.push_back(p);
  }
  return game;
}

inline const std::string deviceA = "0123456789abcdef0123456789abcdef";
inline const std::string deviceB = "fedcba9876543210fedcba9876543210";

}  // namespace suite::testing
