// The entry point of each of the five executables; SUITE_FIRST_PROGRAM names
// the program it starts the suite at. No program takes arguments.
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "programs/suite.h"

int main() {
  std::string error;
  suite::SdlOptions options;
  options.title = SUITE_FIRST_PROGRAM;
  for (char& c : options.title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto platform = suite::openSdlPlatform(options, error);
  if (!platform) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", SUITE_FIRST_PROGRAM, error.c_str());
    return 1;
  }
  return suite::runSuite(*platform, SUITE_FIRST_PROGRAM) == suite::RunOutcome::failed ? 1 : 0;
}
