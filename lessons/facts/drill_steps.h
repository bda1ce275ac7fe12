// The small step every facts loop is written in: a message at its place.
#pragma once

#include <string_view>

#include "shell/lesson_state.h"

namespace suite {

void printAt(Lesson& lesson, int row, int column, std::string_view text);

}  // namespace suite
