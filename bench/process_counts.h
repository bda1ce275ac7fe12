// SPDX-License-Identifier: GPL-3.0-or-later
// What a process's threads have done so far, read from /proc: wake-ups
// (voluntary context switches: each is a thread going to sleep after one)
// and processor time.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>

struct ThreadCounts {
  std::string name;
  long long wakeUps = 0;  // voluntary context switches
  long long cpuTicks = 0;
};

std::string readWhole(const std::string& path);

// utime + stime of one task's stat line.
long long cpuTicksOf(const std::string& stat);

// By thread id.
std::map<int, ThreadCounts> threadsOf(pid_t pid);

// The whole process's wake-ups a second and share of a core (%) between two readings `seconds` apart.
struct ProcessRates {
  double wakeUpsPerSecond = 0, cpuPercent = 0;
};
ProcessRates ratesBetween(const std::map<int, ThreadCounts>& before, const std::map<int, ThreadCounts>& after,
                          double seconds);
