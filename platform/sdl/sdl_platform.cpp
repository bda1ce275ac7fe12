// Placeholder until the real window lands: reports that there is none.
#include "platform/sdl/sdl_platform.h"

namespace suite {

std::unique_ptr<Platform> openSdlPlatform(const SdlOptions&, std::string& error) {
  error = "the real window is not built yet";
  return nullptr;
}

}  // namespace suite
