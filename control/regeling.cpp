// SPDX-License-Identifier: GPL-2.0-or-later
// The move to a set position on the screen: each sample reads a key, runs
// the step, and draws what it changed.
#include "control/regeling.h"

#include "control/sample.h"
#include "control/setregel.h"
#include "core/beweging.h"
#include "core/setpunt.h"
#include "core/samplerij.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"

int16_t regeling(struct parm* parm, uint16_t* hp, uint16_t* op, uint16_t setpositie)
{
    struct beweging_stand st;
    beweging_start(&st, parm, *hp, setpositie);
    far_ptr<uint8_t> flag = sample_flag();
    struct setregel regel = setregel_plaats();

    tekenset(vizier, setpositie);
    setcolor(7);
    setregel_schrijf(regel, setpositie);
    setcolor(12);

    while (!st.v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        // Only Esc counts; an extended key is read whole and dropped.
        int toets = lees_toets();
        struct beweging_uitvoer uit = beweging_stap(parm, &st, toets);

        teken(vizier, st.a.positie, st.a.oldpositie);
        tekensetrichting(balk, uit.deltaregel);
        tekenbalk(balk, st.a.snelheid, st.a.oldsnelheid);

        struct samplerij rij = sample_rij(t_us, lus_beweging, st.sample, st.v.state, &st.a, toets, parm);
        rij.setpositie = setpositie;
        samplerij_meld(&rij);
        setpunt_meld(st.a.positie, st.a.snelheid);
        sample_wacht(flag);
    }

    *hp = st.a.positie;
    *op = st.a.oldpositie;
    tekenset(vizier, setpositie);
    setcolor(0);
    setregel_schrijf(regel, setpositie);
    return st.esc ? 0 : 1;
}
