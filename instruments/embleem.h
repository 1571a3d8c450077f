// SPDX-License-Identifier: GPL-2.0-or-later
// The maker's emblem, scaled into a box, in the colour and write mode in force.
#pragma once

void logo(int X1, int Y1, int X2, int Y2);
