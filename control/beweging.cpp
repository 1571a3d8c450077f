// SPDX-License-Identifier: GPL-2.0-or-later
// The move to a set position on the screen: each sample reads a key, runs
// the step, and draws what it changed.
#include "control/lussen.h"

#include "control/elevatie.h"
#include "control/sample.h"
#include "control/setpositie.h"
#include "core/beweging.h"
#include "core/setpunt.h"
#include "core/samplerij.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"

// Moves the azimuth from *hp to setpositie, one step per timed sample, until the step sets
// st.v.stop. Each pass arms the interval first and waits for it last, so the key, both axes'
// steps, the drawing and the reporting all fall within the sample's period. *hp and *op get their
// new values only after the loop.
int16_t regeling(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op, uint16_t setpositie)
{
    const float resolutie = resolutie_van(parm->aantalbits);
    const float permin = permin_van(parm->periode, resolutie);
    struct beweging_stand st;
    beweging_start(&st, parm, *hp, setpositie);
    far_ptr<uint8_t> flag = sample_flag();
    struct el_lus el;
    el_lus_start(&el, s, parm);
    struct tekstregel plek = setpositie_plaats(s->vizier);

    tekenset(s->vizier, resolutie, setpositie);
    setcolor(7);
    setpositie_schrijf(plek, resolutie, setpositie);
    setcolor(12);

    while (!st.v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        // Only Esc counts; an extended key is read whole and dropped.
        int toets = lees_toets();
        struct beweging_uitvoer uit = beweging_stap(parm, &st, toets);
        // The key just read is for the azimuth step alone; the elevation gets an empty input, so a
        // key pressed during a move never shifts its set position.
        const struct lusinvoer el_in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
        el_lus_stap(&el, s, parm, &el_in);

        teken(s->vizier, resolutie, st.a.positie, st.a.oldpositie);
        tekensetrichting(s->balk, uit.deltaregel);
        tekenbalk(s->balk, permin, st.a.snelheid, st.a.oldsnelheid);

        struct samplerij rij = sample_rij(t_us, lus_beweging, st.sample, st.v.state, &st.a, toets, parm);
        rij.setpositie = setpositie;
        el_lus_rij(&el, &rij);
        samplerij_meld(&rij);
        setpunt_meld(st.a.positie, st.a.snelheid, resolutie);
        sample_wacht(flag);
    }

    el_lus_einde(&el, s);
    *hp = st.a.positie;
    *op = st.a.oldpositie;
    // A second tekenset at the same position takes away the marker drawn before the loop, and
    // colour 0 writes the text out.
    tekenset(s->vizier, resolutie, setpositie);
    setcolor(0);
    setpositie_schrijf(plek, resolutie, setpositie);
    return st.esc ? 0 : 1;
}
