// SPDX-License-Identifier: GPL-2.0-or-later
// The Continu loop on the screen: each sample reads a key and the newest
// request of a tracking program, runs the step, and draws what it changed.
#include "control/lussen.h"
#include "control/elevatie.h"
#include "control/sample.h"
#include "core/setpunt.h"
#include "core/continu.h"
#include "core/samplerij.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"

void regeling_snelheid_continu(const struct scherm* s, struct parm* parm, uint16_t* hp, uint16_t* op)
{
    const float resolutie = resolutie_van(parm->aantalbits);
    const float permin = permin_van(parm->periode, resolutie);
    struct continu_stand st;
    continu_start(&st, parm, *hp);
    far_ptr<uint8_t> flag = sample_flag();
    struct el_lus el;
    el_lus_start(&el, s, parm);

    tekensetbalk(s->balk, permin, st.setsnelheid);

    while (!st.v.stop) {
        int64_t t_us = sample_begin(parm->periode);
        struct lusinvoer in;
        in.toets = lees_toets();
        if (!setpunt_neem_snelheid(&in.aanvraag))
            in.aanvraag.soort = aanvraag_geen;
        struct continu_uitvoer uit = continu_stap(parm, &st, &in);
        // The keys are the azimuth's speed keys here: the elevation holds,
        // but for a tracking program's moves.
        struct lusinvoer el_in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
        el_lus_neem_snelheid(&el, &el_in.aanvraag);
        el_lus_stap(&el, s, parm, &el_in);

        teken(s->vizier, resolutie, st.a.positie, st.a.oldpositie);
        tekenbalk(s->balk, permin, st.a.snelheid, st.a.oldsnelheid);
        // The set-speed line is drawn by exclusive-or: removing the old one
        // and drawing the new one shows every change of the sample at once.
        if (st.setsnelheid != uit.oude_setsnelheid) {
            tekensetbalk(s->balk, permin, uit.oude_setsnelheid);
            tekensetbalk(s->balk, permin, st.setsnelheid);
        }

        struct samplerij rij = sample_rij(t_us, lus_continu, st.sample, st.v.state, &st.a, in.toets, parm);
        rij.setsnelheid = st.setsnelheid;
        if (uit.toegepast.soort != aanvraag_geen) {
            rij.bron = trace_merk_van(uit.toegepast.bron, true);
            rij.aanvraag = uit.aanvraag_setsnelheid;
        }
        el_lus_rij(&el, &rij);
        samplerij_meld(&rij);
        setpunt_meld(st.a.positie, st.a.snelheid, resolutie);
        sample_wacht(flag);
    }

    el_lus_einde(&el, s);
    *hp = st.a.positie;
    *op = st.a.oldpositie;
}
