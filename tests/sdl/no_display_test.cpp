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
TEST(NoDisplay, IsReportedInsteadOfOpeningAWindowNoOneSees) {
  ScopedEnvironment display("DISPLAY", ":199.0");  // no server there
  ScopedEnvironment wayland("WAYLAND_DISPLAY", "no-such-wayland-display");
  ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
  std::string error;
  EXPECT_EQ(openSdlPlatform({}, error), nullptr);
  EXPECT_EQ(error, "no display available (is DISPLAY set?)");
}

}  // namespace
}  // namespace suite
