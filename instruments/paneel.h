// SPDX-License-Identifier: GPL-2.0-or-later
// Lines between normalised points and the bevelled panel.
#pragma once
#include <cstdint>

#include "instruments/frame.h"

// A line between two normalised points, in the colour and write mode in force.
void lijn(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

void Gwindow(int16_t X1, int16_t Y1, int16_t X2, int16_t Y2,
             int16_t Wcol, int16_t Wsha, int16_t Lcol, int16_t Lsha);
