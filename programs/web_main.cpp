// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry point: the program named by the page's address
// (?program=NAME, QUORIX without one), looked up among the suite's own only,
// in the language the page speaks.
#include <cstdlib>
#include <string>

#include "base/catalogue.h"
#include "base/language_choice.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "programs/suite.h"

int main(int argc, char** argv) {
  char* language = suite_page_language();
  suite::useLanguage(suite::availableLanguageOf(language).value_or(suite::englishCode));
  std::free(language);
  const std::string first = argc > 1 && argv[1][0] ? argv[1] : "quorix";
  suite::WebPlatform platform;
  const bool failed = suite::runSuite(platform, first) == suite::RunOutcome::failed;
  suite_page_ended(failed ? 1 : 0);
  return failed ? 1 : 0;
}
