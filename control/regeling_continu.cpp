// SPDX-License-Identifier: GPL-2.0-or-later
// The Regel loop on the screen: each sample reads a key and the newest
// request of a tracking program, runs the step, and draws what it changed.
#include "control/regeling.h"
#include "control/sample.h"
#include "control/setregel.h"
#include "core/regel.h"
#include "core/setpunt.h"
#include "core/samplerij.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"

// The set-position marker and read-out move from `oud` to `nieuw`.
static void verplaats_setpositie(struct setregel regel, uint16_t oud, uint16_t nieuw)
{
    // Takes the marker off by drawing it a second time; for a move from 512 to 513 this call gets
    // 512 and the last one 513.
    tekenset(vizier, oud);
    setcolor(0);
    setregel_cijfers(regel, oud);
    setcolor(7);
    setregel_cijfers(regel, nieuw);
    // Back to 12, the colour the loop also has when no set position changes.
    setcolor(12);
    tekenset(vizier, nieuw);
}

void regeling_continu(struct parm* parm, uint16_t* hp, uint16_t* op)
{
    struct regel_stand st;
    regel_start(&st, parm, *hp);
    far_ptr<uint8_t> flag = sample_flag();
    struct setregel regel = setregel_plaats();

    setcolor(7);
    setregel_schrijf(regel, st.setpositie);
    setcolor(12);
    // Must come before the loop, since each change begins by toggling this marker off.
    tekenset(vizier, st.setpositie);

    while (!st.v.stop) {
        // The period is armed before the key, step and drawing, so their time counts within the
        // sample rather than adding to it.
        int64_t t_us = sample_begin(parm->periode);
        struct lusinvoer in;
        in.toets = lees_toets();
        if (!setpunt_neem_positie(&in.aanvraag))
            in.aanvraag.soort = aanvraag_geen;
        struct regel_uitvoer uit = regel_stap(parm, &st, &in);

        teken(vizier, st.a.positie, st.a.oldpositie);
        tekensetrichting(balk, uit.deltaregel);
        tekenbalk(balk, st.a.snelheid, st.a.oldsnelheid);
        // Compares with the value from before the step, so key and request changes in one sample
        // give a single redraw, and an unchanged position none.
        if (st.setpositie != uit.oude_setpositie)
            verplaats_setpositie(regel, uit.oude_setpositie, st.setpositie);

        struct samplerij rij = sample_rij(t_us, lus_regel, st.sample, st.v.state, &st.a, in.toets, parm);
        rij.setpositie = st.setpositie;
        if (uit.toegepast.soort != aanvraag_geen) {
            rij.bron = uit.toegepast.bron;
            rij.aanvraag = st.setpositie;
        }
        samplerij_meld(&rij);
        setpunt_meld(st.a.positie, st.a.snelheid);
        // Waits out what the work left of the period.
        sample_wacht(flag);
    }

    *hp = st.a.positie;
    *op = st.a.oldpositie;
    // Toggles the marker off; the text then goes by rewriting it in colour 0.
    tekenset(vizier, st.setpositie);
    setcolor(0);
    setregel_schrijf(regel, st.setpositie);
}
