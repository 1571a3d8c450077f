// SPDX-License-Identifier: GPL-2.0-or-later
// One sample of a move to a set position, without drawing, keys or clock:
// two start-up waits, proportional control until the antenna rests within
// 100 counts of the set position, then two closing waits.  The move loop,
// the Scan mode, the settings check and the benchmarks all run this step.
#pragma once
#include <cstdint>

#include "core/aandrijving.h"
#include "core/parm.h"
#include "core/volgorde.h"

struct beweging_stand {
    struct aandrijving a;
    struct volgorde v;
    uint16_t setpositie;
    bool esc;         // Esc was read during the move
    uint32_t sample;  // samples run, 1 in the first
};

// What a sample changed that the screen must show.
struct beweging_uitvoer {
    int16_t deltaregel;  // the position error of the sample: the direction marker
};

// From rest at `positie`, towards `setpositie`.
void beweging_start(struct beweging_stand* st, const struct parm* p, uint16_t positie,
                    uint16_t setpositie);
// One sample with the key it read (geen_toets, a code or extended_toets(scan));
// only Esc counts.  The move is over once st->v.stop is set.
struct beweging_uitvoer beweging_stap(const struct parm* p, struct beweging_stand* st, int toets);
