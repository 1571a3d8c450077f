// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/beweging.h"

#include "core/regelwet.h"
#include "core/toetscodes.h"

// Sets up a move and runs it sample by sample on the state in st. Each step first drives the model
// with the output left by the previous sample, then measures, and last lets the sequence state
// choose the next output, so a command moves the antenna one sample later.
void beweging_start(struct beweging_stand* st, const struct parm* p, uint16_t positie,
                    uint16_t setpositie)
{
    aandrijving_start(&st->a, positie, p->aantalbits);
    volgorde_start(&st->v, p->periode);
    st->setpositie = setpositie;
    st->esc = false;
    st->sample = 0;
}

struct beweging_uitvoer beweging_stap(const struct parm* p, struct beweging_stand* st, int toets)
{
    struct aandrijving* a = &st->a;
    struct volgorde* v = &st->v;
    struct beweging_uitvoer uit;

    ++st->sample;
    aandrijving_stap(a, p->periode);
    // The error goes the short way round: set 10 and position 4090 of 4096 counts give +16, not
    // -4080.
    uit.deltaregel = kortste_verschil(st->setpositie, a->positie, a->aantalpos);
    meet_snelheid(a);
    if (toets == toets_esc)
        st->esc = true;

    switch (v->state) {
    case 0:
    case 1:
        volgorde_opstart(v);
        break;
    case 2:
        a->out = p_stap(uit.deltaregel, p);
        if (a->snelheid == 0 && uit.deltaregel >= -100 && uit.deltaregel <= 100) {
            volgorde_sluit(v);
            // A move ends after its closing waits whether Esc was read or not.
            v->quit = 1;
        }
        break;
    default:
        // The closing waits hold the drive at rest.
        if (v->state == 3)
            a->out = 0;
        volgorde_slot(v, uit.deltaregel);
        break;
    }
    return uit;
}
