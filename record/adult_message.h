// SPDX-License-Identifier: GPL-3.0-or-later
// A line for the adult on standard error begins with the name the suite was
// started by, as every command's own lines do, so that a line among others in
// a session's log says where it came from. It sits with the record, the
// lowest room that writes such a line; the platforms and programs use it from here.
#pragma once

#include <string>
#include <string_view>

namespace suite {

// Once, at the start, before any thread runs; "arithmetic-suite" until then.
void setCommandName(std::string_view name);

// Writes "NAME: line" and a line end.
void tellAdult(const std::string& line);

// "cannot write to standard output: No space left on device", for an errno
// (0: the output refused it without saying why).
std::string cannotWriteOutput(int error);

}  // namespace suite
