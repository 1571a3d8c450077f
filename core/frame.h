// SPDX-License-Identifier: GPL-2.0-or-later
// Normalised screen coordinates: 1000 across and 1000 down, whatever the
// screen's size.
#pragma once

int pixx(double x);  // trunc(x * dX), the product in double precision
int pixy(double y);  // trunc(y * dY)
