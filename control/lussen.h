// SPDX-License-Identifier: GPL-2.0-or-later
// The three control loops.
#pragma once
#include <cstdint>
#include "core/parm.h"
#include "instruments/frame.h"

// Each draws on the dial and the bar of the mode screen `s`.

// Move to setpositie; 1 when no Esc was pressed during the move, else 0.
int16_t regeling(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op, uint16_t setpositie);
// Continuous speed control (Up/Down), until Esc.
void regeling_snelheid_continu(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op);
// Continuous position control (Left/Right, Alt+Left/Alt+Right), until Esc.
void regeling_continu(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op);
