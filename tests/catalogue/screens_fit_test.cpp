// SPDX-License-Identifier: GPL-3.0-or-later
// The fit test: every screen of every lesson and way of working, and the
// menu's, played in the twin in every language the suite has, holds each text
// within its row, out from under the continue banner, and in the PC
// character set. A fault is named by the message whose text it is, as the
// template po/arithmetic-suite.pot gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "base/catalogue.h"
#include "base/language_choice.h"
#include "base/utf8.h"
#include "console/spoken_words.h"
#include "lessons/facts/facts_lessons.h"
#include "lessons/long/long_lessons.h"
#include "platform/code_page_437.h"
#include "platform/headless/headless_platform.h"
#include "platform/screen_text.h"
#include "programs/suite.h"
#include "shell/shell.h"
#include "tools/po_file.h"

namespace suite {
std::span<const CatalogueLanguage> testCatalogue();
}

namespace suite::testing {
namespace {

// The walks: keys through every screen of a lesson's way of working, from the
// instructions or the names to the report and on to the menu. They answer
// right and wrong alike; the keys for yes and no are Y and N, which every
// language takes.
struct Walk {
  std::string_view name, program, keys;
  std::string_view folder = "";  // of MENU.DAT, in the source tree: the shipped one's unless named
  bool stops = false;            // on a failure the adult is shown, as a missing MENU.DAT
};

constexpr Walk walks[] = {
    {"pivolen-instructions-demonstration", "pivolen", "y    Ann{enter}Lee{enter}12  nn"},
    {"pivolen-examples", "pivolen", "nAnn{enter}Lee{enter}230000 1111 2222 nn"},
    {"pivolen-do-it-yourself", "pivolen", "nAnne{enter}Lee{enter}3310 5 12 nn"},
    {"pivolen-do-it-yourself-wrong", "pivolen", "nAnn{enter}Lee{enter}3310 00 8 nn"},
    {"pivolen-speed-drill", "pivolen", "nAnn{enter}Lee{enter}43105 00nn"},
    {"pivosta-instructions-demonstration", "pivosta", "y    Ann{enter}Lee{enter}12  nn"},
    {"pivosta-examples", "pivosta", "nAnn{enter}Lee{enter}2300 11 22 nn"},
    {"pivosta-do-it-yourself", "pivosta", "nAnn{enter}Lee{enter}331 0 4 nn"},
    {"pivosta-speed-drill", "pivosta", "nAnne{enter}Lee{enter}46134911nn"},
    {"tambel-instructions-demonstration", "tambel", "y    Ann{enter}Lee{enter}4311  nn"},
    {"tambel-examples", "tambel", "nAnn{enter}Lee{enter}2323000 811 000 nn"},
    {"tambel-examples-carry", "tambel", "nAnn{enter}Lee{enter}222385 nn"},
    {"tambel-step-by-step-comma", "tambel", "nAnn{enter}Lee{enter}4233258 nn"},
    {"tambel-step-by-step-right", "tambel", "nAnn{enter}Lee{enter}333 32402 9521 0661 nn"},
    {"tambel-step-by-step-wrong", "tambel", "nAnn{enter}Lee{enter}333 32400 9112 3762 nn"},
    {"tambel-answers-only", "tambel", "nAnn{enter}Lee{enter}5443406182 nn"},
    {"tambel-answers-only-esc", "tambel", "nAnn{enter}Lee{enter}22438{esc}811 001 000 nn"},
    {"tamsik-instructions-demonstration", "tamsik", "y    Ann{enter}Lee{enter}511  nn"},
    {"tamsik-examples", "tamsik", "nAnn{enter}Lee{enter}22300 96 11 nn"},
    {"tamsik-step-by-step", "tamsik", "nAnn{enter}Lee{enter}23396 00 02 nn"},
    {"tamsik-step-by-step-long", "tamsik", "nAnn{enter}Lee{enter}533123450 nn"},
    {"tamsik-answers-only", "tamsik", "nAnn{enter}Lee{enter}2439{esc}96 06 00 nn"},
    {"replays", "pivolen", "nAnn{enter}Lee{enter}11 y11 y11 nyBo{enter}Li{enter}11 nn"},
    {"esc-at-a-banner", "pivolen", "nAnn{enter}Lee{enter}3510 {esc}nn"},
    {"menu-to-every-lesson", "quorix",
     "{enter}nanne{enter}smith{enter}11   nn{down}{enter}nanne{enter}smith{enter}11   nn{down}{down}{enter}nanne{enter}"
     "smith{enter}2211   nn{down}{down}{down}{enter}nanne{enter}smith{enter}211   nn{down}{down}{down}{down}{enter}"},
    {"menu-file-missing", "quorix", "", "tests/guard", true},
    {"lesson-not-installed", "quorix", "{enter}", "tests/catalogue/menu"},
};

// A message and its text in the running language, in the PC set, cut at its
// values: the pieces a printed text shows of it.
struct KnownText {
  std::string id;
  std::vector<std::string> pieces;
};

std::vector<std::string> piecesOf(std::string_view text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9') {
      pieces.push_back(std::exchange(piece, {}));
      i += 2;
    } else {
      piece += text[i];
    }
  }
  pieces.push_back(piece);
  std::erase_if(pieces, [](const std::string& p) { return p.find_first_not_of(' ') == std::string::npos; });
  return pieces;
}

std::vector<PoMessage> templateMessages() {
  std::ifstream in(std::string(SOURCE_DIR) + "/po/arithmetic-suite.pot", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Outcome<std::vector<PoMessage>> read = readPoFile(text.str());
  if (!read) throw std::runtime_error("po/arithmetic-suite.pot: " + read.problem());
  return *std::move(read);
}

std::string idOf(const PoMessage& m) {
  return "\"" + m.english + "\"" + (m.context.empty() ? "" : " (context \"" + m.context + "\")");
}

std::vector<KnownText> knownTexts() {
  std::vector<KnownText> known;
  for (const PoMessage& m : templateMessages()) known.push_back({idOf(m), piecesOf(trc(m.context, m.english))});
  return known;
}

// The longest run of characters two texts share.
std::size_t longestShared(std::string_view a, std::string_view b) {
  std::size_t longest = 0;
  std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : 0;
      longest = std::max(longest, current[j]);
    }
    std::swap(previous, current);
  }
  return longest;
}

// The message a printed text shows: the one that shares most of it, piece by
// piece (a line of a wrapped sentence, a question with its values in it);
// runs shorter than three characters count for nothing, so that the "N"
// inside a sentence is not taken for the key's message.
std::string messagesIn(std::string_view printed, const std::vector<KnownText>& known) {
  std::string ids;
  std::size_t most = 2;
  for (const KnownText& k : known) {
    std::size_t shared = 0;
    for (const std::string& piece : k.pieces)
      if (const std::size_t run = longestShared(printed, piece); run >= 3) shared += run;
    if (shared < most) continue;
    if (shared > most) ids.clear();
    most = shared;
    ids += (ids.empty() ? "" : ", ") + k.id;
  }
  return ids.empty() ? "no message of the catalogue" : ids;
}

// How many cells a printed text takes: a cursor-left takes one back, a beep none.
int cellsOf(std::string_view text) {
  int cells = 0;
  for (const char c : text) cells += c == 29 ? -1 : c == 7 ? 0 : 1;
  return cells;
}

constexpr int lastRowAboveBanner = 22;

// The faults of one walk in the running language, each a line.
std::vector<std::string> faultsOf(const Walk& walk, const std::vector<KnownText>& known) {
  HeadlessOptions options;
  options.directory = std::string(SOURCE_DIR) + "/" + std::string(walk.folder.empty() ? "data" : walk.folder);
  options.keys = parseKeyScript(walk.keys).value();
  options.maxSeconds = 7200;
  HeadlessPlatform platform(options);
  const bool stopped = runSuite(platform, walk.program) == RunOutcome::failed;

  const std::string banner = spoken(SpokenWords::continueBanner);
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& what, std::string_view printed) {
    std::string line =
        std::string(walk.name) + ": " + what + ": \"" + utf8OfPcText(printed) + "\" is " + messagesIn(printed, known);
    if (std::find(faults.begin(), faults.end(), line) == faults.end()) faults.push_back(line);
  };
  // A text the child had a wait for input to see is not hidden by a banner
  // that comes later, nor is the same text printed again in its place.
  std::vector<const ShownText*> sinceBanner;
  std::set<std::tuple<int, int, std::string>> seen;
  for (const ShownText& shown : platform.shown()) {
    if (shown.row < 0) {
      for (const ShownText* before : sinceBanner) seen.emplace(before->row, before->column, before->text);
      sinceBanner.clear();
      continue;
    }
    if (shown.row == 0) {
      if (shown.text == banner) {
        for (const ShownText* under : sinceBanner)
          if (under->row > lastRowAboveBanner && under->text.find_first_not_of(' ') != std::string::npos &&
              !seen.contains({under->row, under->column, under->text}))
            fault("a text under the banner, at row " + std::to_string(under->row), under->text);
        sinceBanner.clear();
      }
      continue;
    }
    sinceBanner.push_back(&shown);
    const int lastColumn = shown.column + cellsOf(shown.text) - 1;
    if (lastColumn > 40)
      fault("row " + std::to_string(shown.row) + " runs to column " + std::to_string(lastColumn), shown.text);
  }
  // A translation can stop a lesson: a word longer than the line it is wrapped in.
  if (stopped != walk.stops) {
    // The text the lesson printed last, before its word too long or the adult's message.
    std::string last;
    for (const ShownText& shown : platform.shown()) {
      if (shown.text.find("WORD TOO LONG") != std::string::npos) break;
      if (shown.row > 0 && shown.text.find_first_not_of(' ') != std::string::npos) last = shown.text;
    }
    faults.push_back(std::string(walk.name) + (stopped ? ": the program stopped" : ": the program did not stop") +
                     " after \"" + utf8OfPcText(last) + "\", which is " + messagesIn(last, known));
  }
  return faults;
}

std::string lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& f : faults) text += f + "\n";
  return text;
}

std::vector<std::string> faultsOfEveryWalk() {
  const std::vector<KnownText> known = knownTexts();
  std::vector<std::string> faults;
  for (const Walk& walk : walks)
    for (std::string& f : faultsOf(walk, known)) faults.push_back(std::string(runningLanguage()) + ": " + std::move(f));
  return faults;
}

// Praise comes at random, one of four: each is shown many times over for its place.
std::vector<std::string> faultsOfPraise() {
  const std::vector<KnownText> known = knownTexts();
  std::vector<std::string> faults;
  for (const LessonProfile* profile : {&pivolenProfile, &pivostaProfile, &tambelProfile, &tamsikProfile}) {
    HeadlessPlatform platform(HeadlessOptions{});
    Console console(platform);
    Lesson lesson{console, *profile};
    startUp(lesson);
    lesson.state.option = 3;
    for (int i = 0; i < 64; ++i) rightAnswer(lesson, 20, 1);
    for (const ShownText& shown : platform.shown()) {
      const int lastColumn = shown.column + cellsOf(shown.text) - 1;
      if (shown.row != 0 && lastColumn > 40)
        faults.push_back(std::string(runningLanguage()) + ": " + std::string(profile->programName) +
                         "'s praise runs to column " + std::to_string(lastColumn) + ": " +
                         messagesIn(shown.text, known));
    }
    // The sliding praise slides only while it is shorter than its row's half.
    if (profile->praiseStyle == PraiseStyle::sliding)
      for (const std::string& praise : lesson.state.tables.praiseWords)
        if (praise.size() >= 20)
          faults.push_back(std::string(runningLanguage()) + ": " + std::string(profile->programName) +
                           "'s praise is never shown, being 20 characters or more: " + messagesIn(praise, known));
  }
  return faults;
}

struct EnglishAfter {
  ~EnglishAfter() { useLanguage(englishCode); }
};

TEST(ScreensFit, EveryTextOfEveryScreenFitsInEveryLanguage) {
  const EnglishAfter english;
  for (const std::string_view language : availableLanguages()) {
    useLanguage(language);
    EXPECT_EQ(lines(faultsOfEveryWalk()), "") << language;
    EXPECT_EQ(lines(faultsOfPraise()), "") << language;
  }
}

// The test's own made-up language has a question too long for its row, a
// description that runs under the banner, a praise too long to slide and a
// word too long for the report's lines: each is found and named.
TEST(ScreensFit, FindsEachFaultAndNamesItsMessage) {
  const EnglishAfter english;
  useLanguage(testCatalogue().front());
  const std::string walked = lines(faultsOfEveryWalk());
  EXPECT_NE(
      walked.find(
          "tt: pivolen-instructions-demonstration: row 17 runs to column 51: \"Willst du noch einmal spielen, oder "
          "lieber nicht? \" is \"Do you want to play again? \""),
      std::string::npos)
      << walked;
  EXPECT_NE(walked.find("tt: pivolen-instructions-demonstration: a text under the banner, at row 23"),
            std::string::npos)
      << walked;
  EXPECT_NE(walked.find("is \"This option may be repeated as often as you wish.\""), std::string::npos) << walked;
  EXPECT_NE(walked.find("tt: tambel-step-by-step-right: the program stopped after \"richtig, 100% - \", which is "
                        "\"You got {1} right in {2} tries, {3}.  That's {4}%.\""),
            std::string::npos)
      << walked;
  const std::string praise = lines(faultsOfPraise());
  EXPECT_NE(praise.find("tt: tambel's praise is never shown, being 20 characters or more: \"Very good!\""),
            std::string::npos)
      << praise;
}

// Every shipped translation is in the PC set the screens show; a curly quote
// or a dash counts as its plain look-alike.
TEST(ScreensFit, EveryTranslationIsInThePcCharacterSet) {
  std::string lacking;
  for (const CatalogueLanguage& language : builtLanguages())
    for (const CatalogueMessage& m : language.messages)
      for (const char32_t point : decodedUtf8(m.utf8).value_or(std::vector<char32_t>{}))
        if (point != U'?' && pcCodeOf(point) == '?')
          lacking += std::string(language.code) + ": \"" + std::string(m.english) + "\"" +
                     (m.context.empty() ? "" : " (context \"" + std::string(m.context) + "\")") + " holds " +
                     utf8Of(point) + ", which the PC character set lacks\n";
  EXPECT_EQ(lacking, "");
}

}  // namespace
}  // namespace suite::testing
