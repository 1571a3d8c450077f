// SPDX-License-Identifier: GPL-2.0-or-later
// Screenshots: the graphics framebuffer as an indexed PNG, and reading one
// back (for golden-image tests).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics.h"

// Write `s` as an 8-bit palette PNG with the 16 EGA colours as its palette,
// one palette index a pixel, and a pHYs chunk (unit unknown) giving the 4:3
// display aspect: 48:35 for 640 x 350, 1:1 for 640 x 480, through the output
// writer (core/uitvoer.h).  False, an old file as it was and the reason in
// `reden`, when it cannot be written.
bool schrijf_png(const char* pad, const graph_screen& s, std::string* reden = nullptr);

// What lees_png found besides the pixels.
struct png_details {
    int palet_grootte = 0;     // entries in PLTE (0 if none)
    uint32_t palet[256] = {};  // 0xRRGGBB
    bool heeft_phys = false;
    uint32_t phys_x = 0, phys_y = 0;
    int phys_eenheid = 0;  // 0 unknown, 1 metre
};

// Read a palette PNG (bit depth 1 to 8; pc/png_lezen.cpp, for the tests) into one palette index a pixel, row
// major.  False if the file is missing, not a PNG or not paletted.
bool lees_png(const char* pad, std::vector<uint8_t>& pixels, int& breedte, int& hoogte,
              png_details* details = nullptr);
