// SPDX-License-Identifier: GPL-3.0-or-later
// The page's entry point: the program named by the page's address
// (?program=NAME, QUORIX without one), looked up among the suite's own only.
#include <string>

#include "platform/web/web_page.h"
#include "platform/web/web_platform.h"
#include "programs/suite.h"

int main(int argc, char** argv) {
  const std::string first = argc > 1 && argv[1][0] ? argv[1] : "quorix";
  suite::WebPlatform platform;
  const bool failed = suite::runSuite(platform, first) == suite::RunOutcome::failed;
  suite_page_ended(failed ? 1 : 0);
  return failed ? 1 : 0;
}
