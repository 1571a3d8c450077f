// SPDX-License-Identifier: GPL-2.0-or-later
// The operating modes behind menu keys 1, 2 and 3.
#pragma once
#include <cstdint>
#include "core/parm.h"
#include "instruments/frame.h"

// Each lays out the mode screen in `s` and leaves it with the main screen's.

void mode1(struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op);  // Scan
void mode2(struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op);  // Continu
void mode3(struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op);  // Regel
// Numeric entry field at pixel (X, Y): up to three digits, Enter ends.  Enter
// is ignored on an empty field and on a value below `minimum`.
int16_t getugraphxy(int16_t X, int16_t Y, uint16_t* getal, uint16_t minimum = 0);
