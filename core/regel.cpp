// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/regel.h"

#include "core/regelwet.h"

// Runs the position loop one sample at a time on a regel_stand that regel_start has filled. In
// regel_stap the drive moves first and the error is taken against the set position still in force;
// then the key and the request may change that position, and last v->state selects start-up,
// regulation or the closing stages. Keys and requests are thus handled in every state. The set
// position wraps within one turn.
uint16_t setpositie_na_toets(uint16_t setpositie, uint8_t scan, int16_t aantalpos,
                             float resolutie)
{
    const double tien_graden = 10.0 / static_cast<double>(resolutie);
    switch (scan) {
    case scan_rechts:
        setpositie = static_cast<uint16_t>(setpositie + 1);
        if (setpositie == static_cast<uint16_t>(aantalpos))
            setpositie = 0;
        break;
    case scan_links:
        if (setpositie == 0)
            setpositie = static_cast<uint16_t>(aantalpos);
        setpositie = static_cast<uint16_t>(setpositie - 1);
        break;
    case scan_alt_rechts:
        // With 12 bits, 4000 becomes 4113 and wraps to 17.
        setpositie = static_cast<uint16_t>(static_cast<int32_t>(setpositie + tien_graden));
        if (setpositie >= static_cast<uint16_t>(aantalpos))
            setpositie = static_cast<uint16_t>(setpositie - aantalpos);
        break;
    case scan_alt_links:
        // Compared with the untruncated step: 113 lies below 113.78, so a turn is added and the
        // result is 4095.
        if (setpositie < tien_graden)
            setpositie = static_cast<uint16_t>(setpositie + aantalpos);
        setpositie = static_cast<uint16_t>(static_cast<int32_t>(setpositie - tien_graden));
        break;
    default:
        break;
    }
    return setpositie;
}

void regel_start(struct regel_stand* st, const struct parm* p, uint16_t positie)
{
    aandrijving_start(&st->a, positie, p->aantalbits);
    volgorde_start(&st->v, p->periode);
    st->setpositie = st->a.positie;
    st->resolutie = resolutie_van(p->aantalbits);
    // Callers may pass an uninitialised st, so without this the first sample could apply a stray
    // request.
    st->uitgesteld = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};
    st->sample = 0;
}

struct regel_uitvoer regel_stap(const struct parm* p, struct regel_stand* st,
                                const struct lusinvoer* in)
{
    struct aandrijving* a = &st->a;
    struct volgorde* v = &st->v;
    struct regel_uitvoer uit;

    ++st->sample;
    aandrijving_stap(a, p->periode);
    uit.deltaregel = kortste_verschil(st->setpositie, a->positie, a->aantalpos);
    meet_snelheid(a);
    uit.oude_setpositie = st->setpositie;
    uit.toegepast = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};

    if (in->aanvraag.soort != aanvraag_geen)
        st->uitgesteld = in->aanvraag;
    if (in->toets >= 0x100)
        st->setpositie = setpositie_na_toets(st->setpositie, static_cast<uint8_t>(in->toets & 0xFF),
                                             a->aantalpos, st->resolutie);
    else if (in->toets == toets_esc)
        volgorde_esc(v);
    // One change per sample: after a key's change a request waits.
    if (st->setpositie == uit.oude_setpositie && st->uitgesteld.soort != aanvraag_geen) {
        // Moved out and cleared, so a request is applied once. It is reported in uit even when it
        // leaves the set position alone.
        uit.toegepast = st->uitgesteld;
        st->uitgesteld.soort = aanvraag_geen;
        // A request for the elevation alone leaves the azimuth's set position.
        if (raakt_az(&uit.toegepast))
            st->setpositie = setpositie_van(&uit.toegepast, a->positie,
                                            static_cast<uint16_t>(a->aantalpos), st->resolutie);
    }

    switch (v->state) {
    case 0:
    case 1:
        volgorde_opstart(v);
        break;
    case 2:
        a->out = p_stap(uit.deltaregel, p);
        volgorde_rust(v, uit.deltaregel, a->out);
        // With quit set, the law keeps driving until the antenna is still and within 100 counts of
        // the set position; the error is the one from before this sample's key or request.
        if (a->snelheid == 0 && uit.deltaregel >= -100 && uit.deltaregel <= 100 && v->quit != 0)
            volgorde_sluit(v);
        break;
    default:
        // out keeps the speed that stage 2 left in it.
        volgorde_slot(v, uit.deltaregel);
        break;
    }
    return uit;
}
