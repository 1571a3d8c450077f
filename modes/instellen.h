// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen behind menu key 4 ("Instellen").
#pragma once
#include <cstdint>
#include "core/parm.h"
#include "instruments/frame.h"

// Lets the operator edit the drive settings of the run.  Up and Down choose a
// field, digits ('-' for minout, '.' for the gains) and Backspace edit it,
// Enter takes a value inside the field's range and checks the whole set at
// once; Esc drops an edit, leaves with a safe set, and on an unsafe set warns
// first and then leaves with the settings unchanged.  On leaving, the record
// holds the settings taken, the position keeps its heading, the dial of `s`
// is drawn again and the write mode is
// exclusive-or.
void instellen(const struct scherm* s, struct parm* parm, uint16_t* positie);

// A position of a turn of 2^oud counts on a turn of 2^nieuw counts, rounded
// to the nearest count and kept inside the turn.
uint16_t omgerekende_positie(uint16_t positie, uint16_t oud, uint16_t nieuw);
