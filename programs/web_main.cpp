// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry point: the program named by the page's address
// (?program=NAME, QUORIX without one), looked up among the suite's own only,
// in the language the page asks for: its arguments after the program's name
// may be "--language LIST", LIST the browser's languages ("de-DE:fr"), of
// which the first the suite has is spoken (English when it has none). A start
// again without it keeps the language spoken.
#include <string>
#include <string_view>

#include "base/catalogue.h"
#include "base/language_choice.h"
#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "programs/suite.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 && argv[1][0] ? argv[1] : "quorix";
  for (int i = 2; i + 1 < argc; ++i)
    if (std::string_view(argv[i]) == "--language")
      suite::useLanguage(suite::firstAvailableLanguage(argv[i + 1]).value_or(suite::englishCode));
  suite::WebPlatform platform;
  const bool failed = suite::runSuite(platform, first) == suite::RunOutcome::failed;
  suite_page_ended(failed ? 1 : 0);
  return failed ? 1 : 0;
}
