// SPDX-License-Identifier: GPL-3.0-or-later
// The base of the few signals that unwind the stack on purpose: the suite's
// stop, a program's end and a game abandoned with ESC. It is deliberately no
// std::exception, so that a handler for errors never swallows one, and the
// suite runner can tell a signal that lost its way from a real error.
#pragma once

namespace suite {

struct ControlSignal {
  virtual ~ControlSignal() = default;
};

}  // namespace suite
