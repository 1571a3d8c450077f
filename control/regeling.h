// SPDX-License-Identifier: GPL-2.0-or-later
// The three control loops.
#pragma once
#include <cstdint>
#include "core/state.h"

// Move to setpositie; 1 when no Esc was pressed during the move, else 0.
int16_t regeling(struct parm* parm, uint16_t* hp, uint16_t* op, uint16_t setpositie);
// Continuous speed control (Up/Down), until Esc.
void regeling_snelheid_continu(struct parm* parm, uint16_t* hp, uint16_t* op);
// Continuous position control (Left/Right, Alt+Left/Alt+Right), until Esc.
void regeling_continu(struct parm* parm, uint16_t* hp, uint16_t* op);
