// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the browser platform (web_library.js), as C++ sees it.
// Two of these hand control back to the browser until the page wakes them.
#pragma once

#include <cstdint>

extern "C" {

// Sets up the canvas, the keys and the sound; the sound's sample rate, 0 when the page has none.
int suite_page_open();
// Width and height of the page in device pixels.
int suite_page_width();
int suite_page_height();
// Shows 320 x 200 RGBA pixels: whole multiples of them, then smoothly on the 4:3 area.
void suite_page_show(const std::uint8_t* rgba, int x, int y, int width, int height, int scaleX, int scaleY);
// Plays 16-bit samples after those already handed over.
void suite_page_play(const std::int16_t* samples, int count);
// The program shown now, by its name in capitals: the page's title and address follow it.
void suite_page_title(const char* title);
// The page of the key pad a question brings up: 1 the letters, 0 the digits.
void suite_page_pad_page(int letters);
// The text rows the screen shows while the program waits for a key, one a
// line, for the page's live region.
void suite_page_mirror(const char* lines);
// Into full screen, or out of it; only inside a key's or a click's own handler.
void suite_page_toggle_full_screen();
// Sound off, or on again (Ctrl+M, as in the window).
void suite_page_toggle_sound();
// The suite has ended; the page says so and how to start again.
void suite_page_ended(int failed);
// The address of the page's folder, ending in '/'; malloc'd.
char* suite_page_folder();

// Asleep until a key arrives or `milliseconds` pass (for ever when negative).
void suite_page_wait(double milliseconds);
// A file of the page's folder, malloc'd, its length in `length`; null when it
// cannot be had. `status` is the web server's answer (200, 404, ...), 0 when
// no server answered, -1 when it kept still for `patience` milliseconds.
char* suite_page_fetch(const char* name, int patience, int* length, int* status);
}
