// SPDX-License-Identifier: GPL-2.0-or-later
// One sample of the continuous speed control (Continu), without drawing,
// keys or clock: Up and Down set the speed, a tracking program's request
// sets it too, a proportional-integral law holds it, Esc brakes to 0 and
// ends; a standby after 5 s at rest.
#pragma once
#include <cstdint>

#include "core/aandrijving.h"
#include "core/lusinvoer.h"
#include "core/parm.h"
#include "core/volgorde.h"

struct continu_stand {
    struct aandrijving a;
    struct volgorde v;
    int16_t setsnelheid;
    float inthulp;                   // the integral of the law
    int16_t hoogste;                 // the largest set speed the keys reach
    struct rot_aanvraag uitgesteld;  // a request waiting behind a key's change
    uint32_t sample;                 // samples run, 1 in the first
};

// What a sample changed that the screen and the trace must show.
struct continu_uitvoer {
    int16_t oude_setsnelheid;       // differs from st->setsnelheid when the set speed moved
    struct rot_aanvraag toegepast;  // the request applied, soort aanvraag_geen when none
    int16_t aanvraag_setsnelheid;   // the set speed it asked for
};

// From rest at `positie`, set speed 0.
void continu_start(struct continu_stand* st, const struct parm* p, uint16_t positie);
// One sample.  A key's change acts on the error from the next sample on; a
// request in the same sample as a key's change waits one sample behind it,
// unless a newer request replaces it.  Over once st->v.stop is set.
struct continu_uitvoer continu_stap(const struct parm* p, struct continu_stand* st,
                                    const struct lusinvoer* in);
