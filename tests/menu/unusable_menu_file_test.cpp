// SPDX-License-Identifier: GPL-3.0-or-later
// A MENU.DAT that cannot be used ends suite-sim, as it ends the programs,
// with a message naming the file and the folder and status 1, at once: a
// pipe is not waited on, a device or a large file is not read to its end,
// and a failing read is a message, not a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/text_file.h"
#include "tests/support/child_process.h"

namespace suite::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Unusable {
  const char* name;
  std::function<void(const fs::path& menuFile)> make;
  const char* said;
};

void PrintTo(const Unusable& c, std::ostream* out) { *out << c.name; }

class UnusableMenuFile : public ::testing::TestWithParam<Unusable> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("suite-menu-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_P(UnusableMenuFile, EndsWithAMessageAndStatusOne) {
  GetParam().make(folder_ / "MENU.DAT");
  const fs::path errors = folder_.string() + ".err";
  Child sim;
  ASSERT_TRUE(sim.start({SUITE_SIM, "quorix", "--dir", folder_.string()}, {}, errors.string()));
  const std::optional<int> status = sim.waitFor(endPatience);
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fs::remove(errors);
  ASSERT_TRUE(status) << "suite-sim never ended";
  EXPECT_EQ(*status, 1) << said;
  EXPECT_NE(said.find("The menu file MENU.DAT in the folder " + folder_.string() + " " + GetParam().said),
            std::string::npos)
      << said;
}

INSTANTIATE_TEST_SUITE_P(
    MenuFile, UnusableMenuFile,
    ::testing::Values(Unusable{"Missing", [](const fs::path&) {}, "is missing."},
                      Unusable{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                               "is not a plain file: it is a named pipe."},
                      Unusable{"Folder", [](const fs::path& f) { fs::create_directory(f); },
                               "is not a plain file: it is a folder."},
                      Unusable{"LinkToADevice", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                               "is not a plain file: it is a device."},
                      Unusable{"Oversized",
                               [](const fs::path& f) {
                                 std::ofstream(f) << "x";
                                 fs::resize_file(f, largestTextFile + 1);  // sparse: nothing is written
                               },
                               "is larger than 1048576 bytes"},
                      // Reading the start of one's own memory fails with an I/O error, as a failing USB stick would.
                      Unusable{"FailingRead", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
                               "cannot be read: Input/output error."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace suite::testing
