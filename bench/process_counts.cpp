// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/process_counts.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

// A file that cannot be opened reads as an empty string, so a thread that ends during the walk in
// threadsOf gets zero counts instead of an error.
std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A task's name may hold blanks, so count after the ')'.
long long cpuTicksOf(const std::string& stat) {
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  // Skipping the ')' and the blank after it starts the rest at field 3, which is why the loop
  // counts from 3 to reach utime at 14 and stime at 15.
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

// Gives an empty map when the process has no readable task directory, for example once it has
// ended.
std::map<int, ThreadCounts> threadsOf(pid_t pid) {
  std::map<int, ThreadCounts> threads;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return threads;
  while (const dirent* entry = readdir(dir)) {
    // Skips "." and "..", which std::stoi below would throw on.
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    ThreadCounts counts;
    counts.name = readWhole(task + "/comm");
    if (!counts.name.empty() && counts.name.back() == '\n') counts.name.pop_back();
    std::istringstream status(readWhole(task + "/status"));
    // The name must start the line, or "nonvoluntary_ctxt_switches:" would match too; 24 is the
    // length of the prefix.
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) counts.wakeUps = std::stoll(line.substr(24));
    counts.cpuTicks = cpuTicksOf(readWhole(task + "/stat"));
    threads[std::stoi(entry->d_name)] = counts;
  }
  closedir(dir);
  return threads;
}

// Threads that ended between the readings are lost; threads that began count from nothing.
ProcessRates ratesBetween(const std::map<int, ThreadCounts>& before, const std::map<int, ThreadCounts>& after,
                          double seconds) {
  ProcessRates rates;
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& [tid, now] : after) {
    const auto then = before.find(tid);
    const ThreadCounts earlier = then == before.end() ? ThreadCounts{} : then->second;
    rates.wakeUpsPerSecond += static_cast<double>(now.wakeUps - earlier.wakeUps) / seconds;
    // At 100 ticks a second, 50 more ticks over 2 seconds add 25%; several busy threads can sum
    // past 100.
    rates.cpuPercent += 100.0 * static_cast<double>(now.cpuTicks - earlier.cpuTicks) / hz / seconds;
  }
  return rates;
}
