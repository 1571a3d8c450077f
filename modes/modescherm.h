// SPDX-License-Identifier: GPL-2.0-or-later
// Entering and leaving the mode screen, shared by the three modes.
#pragma once
#include <cstdint>
#include "core/parm.h"
#include "instruments/frame.h"

// Pointer and read-outs at the current position, the bar at speed 0: what the
// control loops erase by exclusive-or in their first sample.
void modescherm_instrumenten(const struct scherm* s, const struct parm* parm, uint16_t positie);
// Main screen, menu and dial at the position where the antenna stopped.
void modescherm_terug(struct scherm* s, struct parm* parm, uint16_t positie);
