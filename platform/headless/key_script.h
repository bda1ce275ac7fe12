// The key scripts of the headless runner: characters stand for themselves,
// {enter} {esc} {bs} {tab} {space} {up} {down} {left} {right} {home} {end}
// {pgup} {pgdn} {ins} {del} {f1}..{f10} name other keys, {{ and }} type braces,
// and {wait S} lets S seconds of virtual time pass before the next key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key.h"

namespace suite {

struct ScriptStep {
  Key key;                 // no key for a wait
  double waitSeconds = 0;  // a wait step
};

// Nothing when the script is malformed; the message says where.
std::optional<std::vector<ScriptStep>> parseKeyScript(std::string_view script, std::string& error);

}  // namespace suite
