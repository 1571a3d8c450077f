// SPDX-License-Identifier: GPL-2.0-or-later
// A framebuffer of its own besides the graphics screen (the scope's chart),
// drawn with the graphics layer's own calls: between doek_in and doek_uit
// every call draws into the canvas, with its own colour, write mode and
// justification, and the graphics screen and its state are left untouched.
#pragma once
#include <cstdint>
#include <vector>

#include "pc/graphics_intern.h"

struct doek {
    gfx::toestand staat;  // the canvas's screen and drawing state
    std::vector<uint8_t> pixels;
};

// A black canvas of `breedte` x `hoogte`, copy mode, colour 15.
void doek_maak(struct doek* d, int breedte, int hoogte);
void doek_weg(struct doek* d);
// Draw into the canvas from here on; back to the graphics screen.  Pairs.
void doek_in(struct doek* d);
void doek_uit(struct doek* d);
const graph_screen& doek_scherm(const struct doek* d);
