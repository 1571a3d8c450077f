// SPDX-License-Identifier: GPL-2.0-or-later
// The checks of a set that run the Regel and the Continu loop's steps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "core/continu.h"
#include "core/instelcontrole.h"
#include "core/instelcontrole_delen.h"
#include "core/regel.h"

namespace {

// --- the Regel loop ---------------------------------------------------------

// The Regel loop from rest at 0 up to its first regulating sample.
void regel_tot_regelen(const struct parm* p, struct regel_stand* st)
{
    const struct lusinvoer niets = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    regel_start(st, p, 0);
    while (st->v.state != 2)
        regel_stap(p, st, &niets);
}

// Samples of the Regel loop with `in` in the first and no key after, until
// the antenna has stood on its set position for the standby's five seconds
// (true), or until it has stood still elsewhere for as long (false).
bool regel_komt_op_doel(const struct parm* p, struct regel_stand* st, const struct lusinvoer* in)
{
    const struct lusinvoer niets = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    regel_stap(p, st, in);
    uint32_t stil = 0;
    for (uint32_t n = 0; n < sim_max_samples; ++n) {
        const uint16_t voor = st->a.positie;
        regel_stap(p, st, &niets);
        if (st->v.state == 3)
            return true;  // the standby: error and output 0 for five seconds
        stil = st->a.positie == voor && st->a.snelheid == 0 ? stil + 1 : 0;
        if (stil > static_cast<uint32_t>(st->v.timeout))
            return false;
    }
    return false;
}

// Esc, then samples until the loop ends; false when it does not.
bool regel_eindigt(const struct parm* p, struct regel_stand* st)
{
    const struct lusinvoer esc = {toets_esc, {aanvraag_geen, 0.0, 0, 0}};
    const struct lusinvoer niets = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    regel_stap(p, st, &esc);
    for (uint32_t n = 0; n < sim_max_samples && !st->v.stop; ++n)
        regel_stap(p, st, &niets);
    return st->v.stop != 0;
}

}  // namespace

// What a step that stays still needs: the gain of its direction above the
// dead band over the step, or a limit beyond the dead band.
void stilstand_hulp(const struct parm* p, int16_t stap, char r2[48])
{
    const int16_t zone = dode_zone(p->periode);
    const bool rechts = stap > 0;
    const int16_t grens = rechts ? p->maxout : static_cast<int16_t>(-p->minout);
    if (grens <= zone)
        std::snprintf(r2, 48, "dode zone %d: %s %s %d", zone, rechts ? "maxout" : "minout",
                      rechts ? "minstens" : "hoogstens", rechts ? zone + 1 : -zone - 1);
    else
        std::snprintf(r2, 48, "bij %u bits: %s boven %.4g", p->aantalbits, rechts ? "Kpr" : "Kpl",
                      zone / static_cast<double>(std::abs(stap)));
}

// Each key of the Regel loop from rest, and a tracking program's set position
// half a turn away both ways: the ten-degree steps and the far set positions
// must move the antenna onto the new set position; every loop must end on
// Esc.  One count lies in the dead band with any usable gain: it only has to
// leave a loop that ends.
bool regel_stappen_werken(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    struct regel_stand begin;
    regel_tot_regelen(p, &begin);

    struct stap {
        const char* naam;
        struct lusinvoer in;
        bool moet_landen;
    };
    const double graden_half = half * static_cast<double>(begin.resolutie);
    const double graden_links = (half + 1) * static_cast<double>(begin.resolutie);
    const stap stappen[] = {
        {"Alt+Rechts", {extended_toets(scan_alt_rechts), {aanvraag_geen, 0.0, 0, 0}}, true},
        {"Alt+Links", {extended_toets(scan_alt_links), {aanvraag_geen, 0.0, 0, 0}}, true},
        {"Netwerk +halve slag", {geen_toets, {aanvraag_positie, graden_half, 0, bron_net}}, true},
        {"Netwerk -halve slag", {geen_toets, {aanvraag_positie, graden_links, 0, bron_net}}, true},
        {"Rechts", {extended_toets(scan_rechts), {aanvraag_geen, 0.0, 0, 0}}, false},
        {"Links", {extended_toets(scan_links), {aanvraag_geen, 0.0, 0, 0}}, false},
    };
    char r1[48], r2[48];
    for (const stap& s : stappen) {
        struct regel_stand st = begin;
        const bool op_doel = regel_komt_op_doel(p, &st, &s.in);
        const int16_t d = kortste_verschil(st.setpositie, 0, aantalpos);
        if (s.moet_landen && !op_doel) {
            if (st.a.positie == 0) {
                std::snprintf(r1, sizeof r1, "%s blijft stilstaan", s.naam);
                stilstand_hulp(p, d, r2);
            } else {
                controle_eind_tekst(r1, sizeof r1, s.naam, st.a.positie, st.setpositie, d, aantalpos);
                std::snprintf(r2, sizeof r2, "%s of %s aanpassen", d > 0 ? "Kpr" : "Kpl",
                              d > 0 ? "maxout" : "minout");
            }
            controle_melding(m, r1, r2);
            return false;
        }
        if (!regel_eindigt(p, &st)) {
            std::snprintf(r1, sizeof r1, "Regel na %s: Esc stopt niet", s.naam);
            controle_melding(m, r1, "Kpr/Kpl of grenzen aanpassen");
            return false;
        }
    }
    return true;
}

// The Regel loop turning at full speed towards half a turn (or the largest
// move to the left) when a tracking program parks it and Esc is pressed: it
// must come to rest within 100 counts and end.
bool omkeren_komt_tot_rust(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    const struct lusinvoer niets = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    const struct lusinvoer park = {geen_toets, {aanvraag_park, 0.0, 0, bron_net}};
    for (int16_t d : {half, static_cast<int16_t>(-(half - 1))}) {
        struct regel_stand st;
        regel_tot_regelen(p, &st);
        const double az = controle_doel(d, aantalpos) * static_cast<double>(st.resolutie);
        const struct lusinvoer heen = {geen_toets, {aanvraag_positie, az, 0, bron_net}};
        // Back to 0 at the top speed of the move, or after 5 s without one.
        regel_stap(p, &st, &heen);
        for (int16_t n = 0; n < st.v.timeout; ++n) {
            regel_stap(p, &st, &niets);
            if (st.a.snelheid != 0 && std::abs(st.a.snelheid) <= std::abs(st.a.oldsnelheid))
                break;
        }
        regel_stap(p, &st, &park);
        if (regel_eindigt(p, &st))
            continue;
        controle_melding(m, "Regel: komt niet tot rust", "Kpr/Kpl of grenzen aanpassen");
        return false;
    }
    return true;
}

// --- the Continu loop ---------------------------------------------------------

namespace {

// The speed loop from `st` on: no key until sample `esc`, Esc then, and on
// until it has come to rest (its closing waits then always run out).  False
// when it has not within rem_max_us of the Esc.
bool remt_af(const struct parm* p, struct continu_stand st, uint32_t esc)
{
    struct lusinvoer in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    const uint32_t einde = esc + static_cast<uint32_t>(rem_max_us / p->periode);
    while (st.sample < einde) {
        in.toets = st.sample + 1 == esc ? toets_esc : geen_toets;
        continu_stap(p, &st, &in);
        if (st.v.state >= 3 && st.v.quit != 0)
            return true;
    }
    return false;
}

}  // namespace

// The speed loop brakes to rest within rem_max_us after Esc: every set speed
// the drive can hold, both ways, set with Up (or Down) in every sample from
// the first, and Esc as the set speed is reached and two seconds later.  Set
// speeds beyond the output limits all run the antenna at the limit; of those
// the largest the keys reach stands for the rest.
bool snelheid_remt_af(const struct parm* p, struct instelmelding* m)
{
    const int16_t hoogste =
        hoogste_setsnelheid(permin_van(p->periode, resolutie_van(p->aantalbits)));
    const uint32_t c = static_cast<uint32_t>(500000L / p->periode);
    for (int richting : {1, -1}) {
        const int16_t grens = richting > 0 ? p->maxout : static_cast<int16_t>(-p->minout);
        const struct lusinvoer toets = {
            extended_toets(richting > 0 ? scan_omhoog : scan_omlaag), {aanvraag_geen, 0.0, 0, 0}};
        // The keys so far: sample s set the speed to s.
        struct continu_stand oploop;
        continu_start(&oploop, p, 0);
        for (int16_t s = 1; s <= hoogste; ++s) {
            continu_stap(p, &oploop, &toets);
            if (s > grens && s < hoogste)
                continue;
            const uint32_t bereikt = std::max<uint32_t>(static_cast<uint32_t>(s), 2 * c) + 1;
            for (uint32_t esc : {bereikt, bereikt + 4 * c}) {
                if (remt_af(p, oploop, esc))
                    continue;
                char r1[48];
                std::snprintf(r1, sizeof r1, "Continu %+d: na Esc niet stil", richting * s);
                controle_melding(m, r1, "Kpir/Kpil of Tpi aanpassen");
                return false;
            }
        }
    }
    return true;
}
