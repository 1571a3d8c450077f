// SPDX-License-Identifier: GPL-2.0-or-later
// Normalised screen coordinates: 1000 across and 1000 down, whatever the
// screen's size; the frames the screens lay out in them; the screen record
// that carries the frames of the screen on display to what draws in them.
#pragma once
#include <cstdint>

// A frame in normalised units.
struct kader {
    int16_t X1;
    int16_t Y1;
    int16_t X2;
    int16_t Y2;
};

// The frames of the screen on display: the dial's, and the speed bar's on
// the mode screen.  The screen that lays them out fills them in.
struct scherm {
    struct kader vizier;
    struct kader balk;
};

// Pixels per normalised unit across and down: getmaxx() / 1000.0 and
// getmaxy() / 1000.0 of the graphics mode, held in single precision.
float schaal_x();
float schaal_y();

int pixx(double x);  // trunc(x * schaal_x()), the product in double precision
int pixy(double y);  // trunc(y * schaal_y())
