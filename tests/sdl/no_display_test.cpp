// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace suite {
namespace {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// SDL would fall back to an invisible window; the suite would then wait for
// keys no one can type. It must say there is no display instead.
// The one line says which display could not be used and SDL's reason, and
// asks about DISPLAY only when no display is named at all.
TEST(NoDisplay, IsReportedInsteadOfOpeningAWindowNoOneSees) {
  ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
  {
    ScopedEnvironment display("DISPLAY", ":199.0");  // no server there
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const auto opened = openSdlPlatform({});
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.problem(),
              "no display available: the display \":199.0\" (DISPLAY) cannot be used: x11 not available");
  }
  {
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const auto opened = openSdlPlatform({});
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.problem(), "no display available (is DISPLAY set?)");
  }
}

}  // namespace
}  // namespace suite
