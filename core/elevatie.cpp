// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/elevatie.h"

#include "core/regel.h"
#include "core/setpunt.h"
#include "core/regelwet.h"
#include "core/toetscodes.h"

// Keeps the elevation axis between loops in the global elevatie and steps it within a loop on an
// elevatie_stand. elevatie_start copies the axis in, elevatie_stap runs once per sample, and
// elevatie_bewaar writes position and set point back, so the next loop can resume where this one
// ended. A step uses one of two laws: the position law holds setpositie, and while beweegt is set
// the speed law follows setsnelheid.
struct elevatie_as elevatie = {0, 0, 0};

void elevatie_kies(uint16_t max_graden)
{
    elevatie = elevatie_as{max_graden, 0, 0};
}

bool elevatie_max_geldig(int32_t max_graden)
{
    return max_graden == 90 || max_graden == 180;
}

uint16_t elevatie_hoogste(uint16_t max_graden, uint16_t aantalbits)
{
    // Multiplied in 32 bits before dividing: 12 bits and 90 degrees give 4096 * 90 / 360 = 1024,
    // while the product 368640 would not fit in 16.
    return static_cast<uint16_t>(static_cast<int32_t>(aantal_posities(aantalbits)) * max_graden / 360);
}

// Maps the vertical keys to the horizontal ones of the azimuth step, whose result wraps round the
// turn. A wrap shows as a move in the wrong direction: Down from 0 to 4095 comes out higher and is
// refused.
uint16_t el_setpositie_na_toets(uint16_t setpositie, uint8_t scan, uint16_t hoogste,
                                int16_t aantalpos, float resolutie)
{
    uint8_t als = 0;
    switch (scan) {
    case scan_omhoog: als = scan_rechts; break;
    case scan_omlaag: als = scan_links; break;
    case scan_alt_omhoog: als = scan_alt_rechts; break;
    case scan_alt_omlaag: als = scan_alt_links; break;
    default: return setpositie;
    }
    const uint16_t nieuw = setpositie_na_toets(setpositie, als, aantalpos, resolutie);
    // Up may not wrap past a turn nor pass the upper stop; Down may not wrap below 0.
    const bool op = als == scan_rechts || als == scan_alt_rechts;
    if (op ? nieuw < setpositie || nieuw > hoogste : nieuw > setpositie)
        return setpositie;
    return nieuw;
}

void elevatie_start(struct elevatie_stand* st, const struct parm* p, const struct elevatie_as* as)
{
    st->max_graden = as->max_graden;
    st->hoogste = elevatie_hoogste(as->max_graden, p->aantalbits);
    // Kept counts are limited to this run's stop, not rescaled: 1000 counts under 10 bits and 90
    // degrees start at 256.
    aandrijving_start(&st->a, as->positie > st->hoogste ? st->hoogste : as->positie, p->aantalbits);
    st->setpositie = as->setpositie > st->hoogste ? st->hoogste : as->setpositie;
    st->resolutie = resolutie_van(p->aantalbits);
    st->beweegt = false;
    st->setsnelheid = 0;
    st->inthulp = 0.0f;
    st->hoogste_setsnelheid = hoogste_setsnelheid(permin_van(p->periode, st->resolutie));
    st->uitgesteld = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};
}

// A request for the elevation taken into the set point.
static void neem_aan(struct elevatie_stand* st, const struct rot_aanvraag* r)
{
    switch (r->soort) {
    case aanvraag_beweeg:
        st->setsnelheid = setsnelheid_van(r, st->hoogste_setsnelheid);
        // A new speed during a move keeps the integral; a change over from the position law starts
        // it at 0.
        if (!st->beweegt) st->inthulp = 0.0f;
        st->beweegt = true;
        break;
    case aanvraag_stilstand:
        // beweegt stays as it was: without a move running, the position law goes on holding
        // setpositie.
        st->setsnelheid = 0;  // brakes to rest, then holds there
        break;
    default:
        st->beweegt = false;
        st->setpositie = el_setpositie_van(r, st->a.positie, st->setpositie,
                                           static_cast<int16_t>(st->max_graden), st->resolutie);
        break;
    }
}

struct elevatie_uitvoer elevatie_stap(const struct parm* p, struct elevatie_stand* st,
                                      const struct lusinvoer* in)
{
    struct aandrijving* a = &st->a;
    struct elevatie_uitvoer uit;
    aandrijving_stap_tussen(a, p->periode, st->hoogste);
    // The axis never wraps: the error is the plain difference.
    uit.deltaregel = static_cast<int16_t>(st->setpositie - a->positie);
    meet_snelheid(a);
    uit.oude_setpositie = st->setpositie;
    uit.toegepast = rot_aanvraag{aanvraag_geen, 0.0, 0, 0};

    if (in->aanvraag.soort != aanvraag_geen && raakt_el(&in->aanvraag))
        st->uitgesteld = in->aanvraag;
    if (in->toets >= 0x100) {
        st->setpositie = el_setpositie_na_toets(st->setpositie, static_cast<uint8_t>(in->toets & 0xFF),
                                                st->hoogste, a->aantalpos, st->resolutie);
        if (st->setpositie != uit.oude_setpositie)
            st->beweegt = false;
    }
    // One change per sample: after a key's change a request waits.
    if (st->setpositie == uit.oude_setpositie && st->uitgesteld.soort != aanvraag_geen) {
        uit.toegepast = st->uitgesteld;
        st->uitgesteld.soort = aanvraag_geen;
        neem_aan(st, &uit.toegepast);
    }

    int16_t deltaregel = uit.deltaregel;
    if (st->beweegt) {
        // A move ends at the stop it runs into, or at rest after a stop,
        // and the axis holds where it ended.
        const bool aanslag = (st->setsnelheid > 0 && a->positie == st->hoogste) ||
                             (st->setsnelheid < 0 && a->positie == 0);
        // Only the stop ahead ends a move: at 0 with a positive set speed the axis can still
        // leave.
        if (aanslag || (st->setsnelheid == 0 && a->snelheid == 0)) {
            st->beweegt = false;
            st->setpositie = a->positie;
            // The error above was taken against the old set position; 0 keeps the position law
            // from pulling back there in this sample.
            deltaregel = 0;
        }
    }
    if (st->beweegt)
        a->out = pi_stap(static_cast<int16_t>(st->setsnelheid - a->snelheid), &st->inthulp, p);
    else
        a->out = p_stap(deltaregel, p);
    return uit;
}

void elevatie_bewaar(const struct elevatie_stand* st, struct elevatie_as* as)
{
    as->positie = st->a.positie;
    // A move that the loop's end cut short holds where it got to.
    as->setpositie = st->beweegt ? st->a.positie : st->setpositie;
}

bool elevatie_rij(const struct samplerij& rij, struct samplerij& uit)
{
    if (!rij.el) return false;
    uit = rij;
    uit.lus = lus_regel;
    uit.positie = rij.el_positie;
    uit.snelheid = rij.el_snelheid;
    uit.out = rij.el_out;
    uit.setpositie = rij.el_setpositie;
    uit.setsnelheid = 0;
    return true;
}

// Doubled because half a turn is ambiguous when folded: with 4096 counts a difference of -2048
// folds to +2048, with 8192 it stays -2048. Twice 16384 overflows int16_t, hence the cap.
int16_t elevatie_slag(int16_t aantalpos)
{
    return aantalpos >= 16384 ? INT16_MAX : static_cast<int16_t>(2 * aantalpos);
}
