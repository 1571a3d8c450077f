// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/instelcontrole.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "core/aandrijving.h"
#include "core/beweging.h"
#include "core/regel.h"
#include "core/regelwet.h"
#include "core/snelheid.h"

namespace {

void melding(struct instelmelding* m, const char* r1, const char* r2)
{
    std::snprintf(m->regel1, sizeof m->regel1, "%s", r1);
    std::snprintf(m->regel2, sizeof m->regel2, "%s", r2);
}

int16_t halve_slag(uint16_t aantalbits)
{
    return static_cast<int16_t>(aantal_posities(aantalbits) / 2);
}

// A set position `d` counts from 0 on a turn of `aantalpos` counts.
uint16_t doel_van(int16_t d, int16_t aantalpos)
{
    return static_cast<uint16_t>(d >= 0 ? d : aantalpos + d);
}

// Whether a constant drive output held from rest ever turns the antenna.  The
// model is at a fixed point as soon as both stages repeat their output: each
// sample then starts the same step from the same value.
bool beweegt(int16_t u, uint16_t periode)
{
    struct aandrijving a;
    aandrijving_start(&a, 0, 14);
    int16_t vorig1 = -1, vorig2 = -1;
    for (uint32_t n = 0; n < sim_max_samples; ++n) {
        a.out = u;
        aandrijving_stap(&a, periode);
        if (a.out != 0)
            return true;
        if (a.vout1 == vorig1 && a.vout2 == vorig2)
            return false;
        vorig1 = a.vout1;
        vorig2 = a.vout2;
    }
    return false;
}

// No 16-bit overflow in the laws: the position law sees at most half a turn;
// the speed law at most the highest set speed plus the highest speed, and its
// sum of proportional part and integral must stay inside 16 bits before the
// limits are applied.
bool geen_overloop(const struct parm* p, struct instelmelding* m)
{
    const double half = halve_slag(p->aantalbits);
    char r1[48], r2[48];
    const float pos[2] = {p->Kpr, p->Kpl};
    const char* posnaam[2] = {"Kpr", "Kpl"};
    for (int k = 0; k < 2; ++k) {
        if (half * static_cast<double>(pos[k]) > 32767.0) {
            std::snprintf(r1, sizeof r1, "%s te groot: uitgang loopt over", posnaam[k]);
            std::snprintf(r2, sizeof r2, "bij %u bits: %s onder %.4g", p->aantalbits, posnaam[k],
                          32767.0 / half);
            melding(m, r1, r2);
            return false;
        }
    }
    const double grens = std::max<int>(p->maxout, -p->minout);
    const double hoogste = hoogste_setsnelheid(permin_van(p->periode, resolutie_van(p->aantalbits)));
    const double fout = hoogste + grens;
    const double stap = static_cast<double>(p->periode) / static_cast<double>(p->Tpi) / 1000.0;
    const float snel[2] = {p->Kpir, p->Kpil};
    const char* snelnaam[2] = {"Kpir", "Kpil"};
    for (int k = 0; k < 2; ++k) {
        const double hoog = std::ceil(fout * static_cast<double>(snel[k]));
        if (hoog * (1.0 + stap) + grens > 32767.0) {
            std::snprintf(r1, sizeof r1, "%s te groot: uitgang loopt over", snelnaam[k]);
            melding(m, r1, "verklein Kpir/Kpil of vergroot Tpi");
            return false;
        }
    }
    return true;
}

// From rest a move of 101 counts must get a drive output beyond the dead band:
// the move ends only at rest within 100 counts of its set position.
bool start_buiten_dode_zone(const struct parm* p, struct instelmelding* m)
{
    if (halve_slag(p->aantalbits) < 101)
        return true;  // no move is longer than 100 counts: every move ends at once
    const int16_t zone = dode_zone(p->periode);
    char r1[48], r2[48];
    const int16_t rechts = begrensd(afgerond(101, p->Kpr, p->Kpl), p->maxout, p->minout);
    if (rechts <= zone) {
        if (p->maxout <= zone) {
            std::snprintf(r1, sizeof r1, "maxout te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: maxout minstens %d", zone, zone + 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpr te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpr boven %.4g", zone, zone / 101.0);
        }
        melding(m, r1, r2);
        return false;
    }
    const int16_t links = begrensd(afgerond(-101, p->Kpr, p->Kpl), p->maxout, p->minout);
    if (links >= -zone) {
        if (p->minout >= -zone) {
            std::snprintf(r1, sizeof r1, "minout te dicht bij 0: start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: minout hoogstens %d", zone, -zone - 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpl te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpl boven %.4g", zone, zone / 101.0);
        }
        melding(m, r1, r2);
        return false;
    }
    return true;
}

// The move of the Scan mode from rest at 0 to `doel`, to its end; the samples
// run, 0 when it did not end within sim_max_samples.
uint32_t sim_beweging(const struct parm* p, uint16_t doel, uint16_t* eind)
{
    struct beweging_stand st;
    beweging_start(&st, p, 0, doel);
    while (!st.v.stop && st.sample < sim_max_samples)
        beweging_stap(p, &st, geen_toets);
    *eind = st.a.positie;
    return st.v.stop ? st.sample : 0;
}

// How far past its set position a move ended, counted in its direction:
// "eindigt N te ver" or "te kort".
void eind_tekst(char* r1, size_t n, const char* wat, uint16_t eind, uint16_t doel, int16_t d,
                int16_t aantalpos)
{
    const int16_t voorbij = static_cast<int16_t>(d > 0 ? kortste_verschil(eind, doel, aantalpos)
                                                       : kortste_verschil(doel, eind, aantalpos));
    std::snprintf(r1, n, "%s eindigt %d te %s", wat, std::abs(voorbij), voorbij > 0 ? "ver" : "kort");
}

// Moves of 101 counts and of half a turn, both ways, come to rest exactly on
// their set position, as every such move does with the defaults.
bool bewegingen_op_doel(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    if (half < 101)
        return true;  // no move is longer than 100 counts: every move ends at once
    // From 0: +101, -101, +half and -(half - 1), the largest move to the left.
    for (int16_t d : {int16_t{101}, int16_t{-101}, half, static_cast<int16_t>(-(half - 1))}) {
        const uint16_t doel = doel_van(d, aantalpos);
        uint16_t eind = 0;
        const uint32_t n = sim_beweging(p, doel, &eind);
        if (n != 0 && eind == doel)
            continue;
        char wat[24], r1[48];
        std::snprintf(wat, sizeof wat, "beweging %+d", d);
        if (n == 0)
            std::snprintf(r1, sizeof r1, "%s komt niet tot rust", wat);
        else
            eind_tekst(r1, sizeof r1, wat, eind, doel, d, aantalpos);
        melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
        return false;
    }
    return true;
}

// The whole state of a regulating move, relative to its set position and its
// sample counter: two moves in the same state go on alike.
using bewegingsleutel = std::pair<uint64_t, uint64_t>;

bewegingsleutel sleutel(const struct beweging_stand* st, int16_t deltaregel)
{
    const struct aandrijving* a = &st->a;
    auto w = [](int16_t v) { return static_cast<uint64_t>(static_cast<uint16_t>(v)); };
    const uint16_t n1 = static_cast<uint16_t>(a->time - static_cast<uint16_t>(a->otime1));
    const uint16_t n2 = static_cast<uint16_t>(a->time - static_cast<uint16_t>(a->otime2));
    return {w(deltaregel) | w(a->vout1) << 16 | w(a->fout1) << 32 | uint64_t{n1} << 48,
            w(a->snelheid) | w(a->vout2) << 16 | w(a->fout2) << 32 | uint64_t{n2} << 48};
}

// Every move from rest longer than 100 counts, both ways up to half a turn,
// comes to rest: the move ends once the antenna stands still within 100
// counts of its set position.  Shorter moves end at once.  Each move of the
// Scan mode starts the model from rest, so this covers all of them.  The
// start-up waits are the same for every move and run once.  A long move
// cruises at a steady speed; once it reaches a steady state that an earlier
// move passed through on its way to rest, it comes to rest as well.
bool bewegingen_eindigen(const struct parm* p, struct instelmelding* m)
{
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const int16_t half = static_cast<int16_t>(aantalpos / 2);
    struct beweging_stand begin;
    beweging_start(&begin, p, 0, 0);
    while (begin.v.state != 2)
        beweging_stap(p, &begin, geen_toets);

    std::set<bewegingsleutel> tot_rust;
    std::vector<bewegingsleutel> pad;
    for (int16_t afstand = 101; afstand <= half; ++afstand) {
        // From 0: +afstand, and -afstand up to -(half - 1), the largest move left.
        for (int16_t d : {afstand, static_cast<int16_t>(-afstand)}) {
            if (d == -half)
                continue;
            struct beweging_stand st = begin;
            st.setpositie = doel_van(d, aantalpos);
            bool rust = false;
            pad.clear();
            while (!rust && st.sample < sim_max_samples) {
                const struct aandrijving vorig = st.a;
                beweging_stap(p, &st, geen_toets);
                if (st.v.state != 2) {
                    rust = true;
                } else if (st.a.vout1 == vorig.vout1 && st.a.vout2 == vorig.vout2 &&
                           st.a.out == vorig.out) {
                    const bewegingsleutel k =
                        sleutel(&st, kortste_verschil(st.setpositie, st.a.positie, aantalpos));
                    rust = tot_rust.count(k) != 0;
                    pad.push_back(k);
                }
            }
            if (rust) {
                tot_rust.insert(pad.begin(), pad.end());
                continue;
            }
            char r1[48];
            std::snprintf(r1, sizeof r1, "beweging %+d komt niet tot rust", d);
            melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
            return false;
        }
    }
    return true;
}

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
                eind_tekst(r1, sizeof r1, s.naam, st.a.positie, st.setpositie, d, aantalpos);
                std::snprintf(r2, sizeof r2, "%s of %s aanpassen", d > 0 ? "Kpr" : "Kpl",
                              d > 0 ? "maxout" : "minout");
            }
            melding(m, r1, r2);
            return false;
        }
        if (!regel_eindigt(p, &st)) {
            std::snprintf(r1, sizeof r1, "Regel na %s: Esc stopt niet", s.naam);
            melding(m, r1, "Kpr/Kpl of grenzen aanpassen");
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
        const double az = doel_van(d, aantalpos) * static_cast<double>(st.resolutie);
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
        melding(m, "Regel: komt niet tot rust", "Kpr/Kpl of grenzen aanpassen");
        return false;
    }
    return true;
}

// --- the Continu loop ---------------------------------------------------------

// The speed loop from `st` on: no key until sample `esc`, Esc then, and on
// until it has come to rest (its closing waits then always run out).  False
// when it has not within rem_max_us of the Esc.
bool remt_af(const struct parm* p, struct snelheid_stand st, uint32_t esc)
{
    struct lusinvoer in = {geen_toets, {aanvraag_geen, 0.0, 0, 0}};
    const uint32_t einde = esc + static_cast<uint32_t>(rem_max_us / p->periode);
    while (st.sample < einde) {
        in.toets = st.sample + 1 == esc ? toets_esc : geen_toets;
        snelheid_stap(p, &st, &in);
        if (st.v.state >= 3 && st.v.quit != 0)
            return true;
    }
    return false;
}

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
        struct snelheid_stand oploop;
        snelheid_start(&oploop, p, 0);
        for (int16_t s = 1; s <= hoogste; ++s) {
            snelheid_stap(p, &oploop, &toets);
            if (s > grens && s < hoogste)
                continue;
            const uint32_t bereikt = std::max<uint32_t>(static_cast<uint32_t>(s), 2 * c) + 1;
            for (uint32_t esc : {bereikt, bereikt + 4 * c}) {
                if (remt_af(p, oploop, esc))
                    continue;
                char r1[48];
                std::snprintf(r1, sizeof r1, "Continu %+d: na Esc niet stil", richting * s);
                melding(m, r1, "Kpir/Kpil of Tpi aanpassen");
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int16_t dode_zone(uint16_t periode)
{
    // The model is monotone in its input: search the first output that moves.
    int32_t stil = 0, beweeg = 32767;
    if (!beweegt(static_cast<int16_t>(beweeg), periode))
        return 32767;
    while (beweeg - stil > 1) {
        const int32_t midden = (stil + beweeg) / 2;
        if (beweegt(static_cast<int16_t>(midden), periode))
            beweeg = midden;
        else
            stil = midden;
    }
    return static_cast<int16_t>(stil);
}

bool controleer_set(const struct parm* p, struct instelmelding* m)
{
    for (int16_t veld = 0; veld < aantal_velden; ++veld)
        if (!controleer_veld(p, veld, veld_waarde(p, veld), m))
            return false;
    return geen_overloop(p, m) && start_buiten_dode_zone(p, m) && bewegingen_op_doel(p, m) &&
           bewegingen_eindigen(p, m) && regel_stappen_werken(p, m) &&
           omkeren_komt_tot_rust(p, m) && snelheid_remt_af(p, m);
}
