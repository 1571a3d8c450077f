// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/continu.h"

#include "core/regelwet.h"

// Runs the speed loop on the state in st, from continu_start until v.stop is set. A step moves the
// drive on the previous output, measures the speed and fixes the error, and only then takes the
// key and the request; the sequence state finally decides whether the law computes a new output.
void continu_start(struct continu_stand* st, const struct parm* p, uint16_t positie)
{
    aandrijving_start(&st->a, positie, p->aantalbits);
    volgorde_start(&st->v, p->periode);
    st->setsnelheid = 0;
    st->inthulp = 0.0f;
    st->hoogste = hoogste_setsnelheid(permin_van(p->periode, resolutie_van(p->aantalbits)));
    st->uitgesteld = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};
    st->sample = 0;
}

struct continu_uitvoer continu_stap(const struct parm* p, struct continu_stand* st,
                                    const struct lusinvoer* in)
{
    struct aandrijving* a = &st->a;
    struct volgorde* v = &st->v;
    struct continu_uitvoer uit;

    ++st->sample;
    aandrijving_stap(a, p->periode);
    meet_snelheid(a);
    // A key of this sample acts on the error from the next sample on.
    const int16_t deltaregel = static_cast<int16_t>(st->setsnelheid - a->snelheid);
    uit.oude_setsnelheid = st->setsnelheid;
    uit.toegepast = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};
    uit.aanvraag_setsnelheid = 0;

    // There is one slot: a newer request overwrites one still waiting, which then never takes
    // effect.
    if (in->aanvraag.soort != aanvraag_geen)
        st->uitgesteld = in->aanvraag;
    if (in->toets == extended_toets(scan_omhoog)) {
        // At the limit the key changes nothing, so a waiting request can still be applied in this
        // sample.
        if (st->setsnelheid < st->hoogste)
            st->setsnelheid = static_cast<int16_t>(st->setsnelheid + 1);
    } else if (in->toets == extended_toets(scan_omlaag)) {
        if (st->setsnelheid > -st->hoogste)
            st->setsnelheid = static_cast<int16_t>(st->setsnelheid - 1);
    } else if (in->toets == toets_esc) {
        volgorde_esc(v);
    }
    // One change per sample: after a key's change a request waits.
    if (st->setsnelheid == uit.oude_setsnelheid && st->uitgesteld.soort != aanvraag_geen) {
        uit.toegepast = st->uitgesteld;
        st->uitgesteld.soort = aanvraag_geen;
        uit.aanvraag_setsnelheid = setsnelheid_van(&uit.toegepast, st->hoogste);
        // Once v->quit is set, state 2 below resets this to 0, though uit still reports the
        // requested speed.
        st->setsnelheid = uit.aanvraag_setsnelheid;
    }

    switch (v->state) {
    case 0:
    case 1:
        if (v->state == 1)
            st->inthulp = 0.0f;
        volgorde_opstart(v);
        break;
    case 2:
        a->out = pi_stap(deltaregel, &st->inthulp, p);
        // After Esc every regulating sample brakes towards 0.
        if (v->quit != 0)
            st->setsnelheid = 0;
        volgorde_rust(v, deltaregel, a->out);
        // deltaregel dates from before the reset to 0: Esc at set speed 5 needs a later sample,
        // with set and measured speed both 0, before closing.
        if (a->snelheid == 0 && deltaregel == 0 && v->quit != 0)
            volgorde_sluit(v);
        break;
    default:
        volgorde_slot(v, deltaregel);
        break;
    }
    return uit;
}
