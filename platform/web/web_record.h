// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of its record of games (record_library.js), as C++ sees it.
#pragma once

extern "C" {

// 0 when the adult has turned the page's record off.
int suite_record_keeps();
// The device's id, 32 lower-case hex digits, made the first time; malloc'd.
char* suite_record_device();
// One game as the record's JSON object; returns at once.
void suite_record_keep(const char* json);
}
