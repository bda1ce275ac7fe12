// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a made-up year of a class into a record file, for the results page's
// benchmark to read through the program as an adult would:
//   class_record FILE [GAMES]      (default 10,000 games)
#include <cstdio>
#include <cstdlib>

#include "class_year.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: class_record FILE [GAMES]\n");
    return 2;
  }
  const std::string problem = suite::keepClassYear(argv[1], argc == 3 ? std::atoi(argv[2]) : 10000);
  if (problem.empty()) return 0;
  std::fprintf(stderr, "class_record: %s\n", problem.c_str());
  return 1;
}
