// SPDX-License-Identifier: GPL-2.0-or-later
// The "Setpositie" line below the dial's centre, shown by the two loops that
// hold a set position.
#pragma once
#include <cstdint>

#include "instruments/frame.h"

// Place of the "Setpositie" line, 14 hundredths of the dial's height below
// its centre.
struct setregel {
    int x;
    int y;
};
struct setregel setregel_plaats(struct kader vizier);
// The full line with label and degree sign, in the colour in force.
// Positions are in counts of `resolutie` degrees.
void setregel_schrijf(struct setregel r, float resolutie, uint16_t setpositie);
// Only the digits, blank-padded to the length of the full line.
void setregel_cijfers(struct setregel r, float resolutie, uint16_t setpositie);
