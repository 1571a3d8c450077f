// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation's panel of the scope's chart, in a run with the elevation
// axis: its position and set position in degrees and its drive output, on
// the chart's time axis, in the strip below the step's figures.  Drawn
// afresh with every frame.
#pragma once

#include "scope/kaart.h"

// Draws the panel when the newest row has the axis; nothing otherwise.
void kaart_teken_elevatie(const kaart_invoer& in);
