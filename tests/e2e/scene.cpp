// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/scene.h"

#include "tests/e2e/screen_cues.h"

namespace suite::testing {

// Sends each prompt's keys only once its text is seen; the patience starts afresh for every
// prompt, and the first one missed leaves the later keys unsent.
const char* answerThePrompts(SuiteWindow& window, const Scene& scene, std::chrono::milliseconds patience) {
  for (const auto& [prompt, keys] : scene.answers) {
    const ScreenRgb seen = window.waitFor([&](const ScreenRgb& s) { return showsText(s, prompt); }, patience);
    if (!showsText(seen, prompt)) return prompt;
    if (keys) window.press(keys);
  }
  return nullptr;
}

}  // namespace suite::testing
