// SPDX-License-Identifier: GPL-2.0-or-later
// The Regel loop on the screen: each sample reads a key and the newest
// request of a tracking program, runs the step, and draws what it changed.
#include "control/lussen.h"
#include "control/elevatie.h"
#include "control/sample.h"
#include "control/setpositie.h"
#include "core/regel.h"
#include "core/setpunt.h"
#include "core/samplerij.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "pc/graphics.h"

// The set-position marker and read-out move from `oud` to `nieuw`.
static void verplaats_setpositie(struct kader vizier, float resolutie, struct tekstregel plek, uint16_t oud, uint16_t nieuw)
{
    // Drawing the marker a second time at `oud` removes it, so `oud` must be exactly where it was
    // last drawn. The digits are likewise overwritten in colour 0 before the new ones appear, and
    // colour 12 is left in force for the drawing that follows.
    tekenset(vizier, resolutie, oud);
    setcolor(0);
    setpositie_cijfers(plek, resolutie, oud);
    setcolor(7);
    setpositie_cijfers(plek, resolutie, nieuw);
    setcolor(12);
    tekenset(vizier, resolutie, nieuw);
}

void regeling_continu(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op)
{
    const float resolutie = resolutie_van(parm->aantalbits);
    const float permin = permin_van(parm->periode, resolutie);
    struct regel_stand st;
    regel_start(&st, parm, *hp);
    far_ptr<uint8_t> flag = sample_flag();
    struct el_lus el;
    el_lus_start(&el, s, parm);
    struct tekstregel plek = setpositie_plaats(s->vizier);

    setcolor(7);
    setpositie_schrijf(plek, resolutie, st.setpositie);
    setcolor(12);
    tekenset(s->vizier, resolutie, st.setpositie);

    while (!st.v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        struct lusinvoer in;
        in.toets = lees_toets();
        // When there is no request only soort is set; the other fields of the request stay unset
        // and must not be read.
        if (!setpunt_neem_positie(&in.aanvraag))
            in.aanvraag.soort = aanvraag_geen;
        struct regel_uitvoer uit = regel_stap(parm, &st, &in);
        // The elevation gets the same input as the azimuth, so here, unlike in the other loops,
        // the keys reach both axes.
        el_lus_stap(&el, s, parm, &in);

        teken(s->vizier, resolutie, st.a.positie, st.a.oldpositie);
        tekensetrichting(s->balk, uit.deltaregel);
        tekenbalk(s->balk, permin, st.a.snelheid, st.a.oldsnelheid);
        if (st.setpositie != uit.oude_setpositie)
            verplaats_setpositie(s->vizier, resolutie, plek, uit.oude_setpositie, st.setpositie);

        struct samplerij rij = sample_rij(t_us, lus_regel, st.sample, st.v.state, &st.a, in.toets, parm);
        rij.setpositie = st.setpositie;
        // The source and the request are filled in only when the step applied a request; a set
        // position changed by a key shows in setpositie alone.
        if (uit.toegepast.soort != aanvraag_geen) {
            rij.bron = trace_merk_van(uit.toegepast.bron, false);
            rij.aanvraag = st.setpositie;
        }
        el_lus_rij(&el, &rij);
        samplerij_meld(&rij);
        setpunt_meld(st.a.positie, st.a.snelheid, resolutie);
        sample_wacht(flag);
    }

    el_lus_einde(&el, s);
    *hp = st.a.positie;
    *op = st.a.oldpositie;
    // The marker and text to remove are at the last set position, which may differ from the one
    // drawn before the loop.
    tekenset(s->vizier, resolutie, st.setpositie);
    setcolor(0);
    setpositie_schrijf(plek, resolutie, st.setpositie);
}
