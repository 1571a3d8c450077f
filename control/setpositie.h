// SPDX-License-Identifier: GPL-2.0-or-later
// The "Setpositie" line below the dial's centre, shown by the two loops that
// hold a set position.
#pragma once
#include <cstdint>

#include "instruments/frame.h"

// Place of the "Setpositie" line, 14 hundredths of the dial's height below
// its centre.
struct tekstregel {
    int x;
    int y;
};
struct tekstregel setpositie_plaats(struct kader vizier);
// The full line with label and degree sign, in the colour in force.
// Positions are in counts of `resolutie` degrees.
void setpositie_schrijf(struct tekstregel r, float resolutie, uint16_t setpositie);
// Only the digits, blank-padded to the length of the full line.
void setpositie_cijfers(struct tekstregel r, float resolutie, uint16_t setpositie);
