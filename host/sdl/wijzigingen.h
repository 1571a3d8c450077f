// SPDX-License-Identifier: GPL-2.0-or-later
// The changed rectangles of a frame: where the framebuffer differs from the
// frame last presented, as a few rectangles that hold every changed pixel and
// little else, so that a window converts, scales and uploads only those.
#pragma once
#include <cstdint>
#include <vector>

struct rechthoek {
    int x = 0, y = 0;  // top left, pixels
    int b = 0, h = 0;  // width and height
};

// Rows per band: a rectangle never reaches over a band's edge unless it goes
// on in the next band over exactly the same columns (then the two are one),
// so a pointer drawn at a slant gives a staircase of small rectangles rather
// than one the size of the dial.
constexpr int wijziging_band = 16;
// Changed stretches of a band less than this many pixels apart are one
// rectangle.
constexpr int wijziging_kier = 32;

// The rectangles where `nieuw` differs from `oud` (both `breedte` x `hoogte`,
// row major), each shrunk to the changed pixels it holds; none when the two
// are equal.  Appends to `uit`.
void wijzigingen_zoek(const uint8_t* oud, const uint8_t* nieuw, int breedte, int hoogte,
                      std::vector<rechthoek>& uit);
