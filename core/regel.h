// SPDX-License-Identifier: GPL-2.0-or-later
// One sample of the continuous position control (Regel), without drawing,
// keys or clock: Left and Right move the set position by one count,
// Alt+Left and Alt+Right by ten degrees, a tracking program's request moves
// it anywhere; a standby after 5 s on target, Esc ends.
#pragma once
#include <cstdint>

#include "core/aandrijving.h"
#include "core/lusinvoer.h"
#include "core/parm.h"
#include "core/volgorde.h"

struct regel_stand {
    struct aandrijving a;
    struct volgorde v;
    uint16_t setpositie;
    float resolutie;                 // degrees per count of the settings
    struct rot_aanvraag uitgesteld;  // a request waiting behind a key's change
    uint32_t sample;                 // samples run, 1 in the first
};

// What a sample changed that the screen and the trace must show.
struct regel_uitvoer {
    int16_t deltaregel;             // the error the law used: the direction marker
    uint16_t oude_setpositie;       // differs from st->setpositie when the set position moved
    struct rot_aanvraag toegepast;  // the request applied, soort aanvraag_geen when none
};

// From rest at `positie`, the set position at the position.
void regel_start(struct regel_stand* st, const struct parm* p, uint16_t positie);
// One sample.  A key's change of the set position acts from the next sample
// on; a request in the same sample waits one sample behind it, unless a newer
// request replaces it.  The loop is over once st->v.stop is set.
struct regel_uitvoer regel_stap(const struct parm* p, struct regel_stand* st,
                                const struct lusinvoer* in);

// The set position after the second code of an extended key.  Ten degrees
// are 113.78 counts with 12 bits; both directions truncate, so Alt+Right goes
// up 113 and Alt+Left down 114.
uint16_t setpositie_na_toets(uint16_t setpositie, uint8_t scan, int16_t aantalpos,
                             float resolutie);
