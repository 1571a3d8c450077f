// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/instelcontrole.h"
#include "core/instelcontrole_delen.h"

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
#include "core/continu.h"

void controle_melding(struct instelmelding* m, const char* r1, const char* r2)
{
    std::snprintf(m->tekstregel1, sizeof m->tekstregel1, "%s", r1);
    std::snprintf(m->tekstregel2, sizeof m->tekstregel2, "%s", r2);
}

// A set position `d` counts from 0 on a turn of `aantalpos` counts.
uint16_t controle_doel(int16_t d, int16_t aantalpos)
{
    return static_cast<uint16_t>(d >= 0 ? d : aantalpos + d);
}

namespace {

int16_t halve_slag(uint16_t aantalbits)
{
    return static_cast<int16_t>(aantal_posities(aantalbits) / 2);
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
            controle_melding(m, r1, r2);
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
            controle_melding(m, r1, "verklein Kpir/Kpil of vergroot Tpi");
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
    const int16_t rechts = p_stap(101, p);
    if (rechts <= zone) {
        if (p->maxout <= zone) {
            std::snprintf(r1, sizeof r1, "maxout te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: maxout minstens %d", zone, zone + 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpr te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpr boven %.4g", zone, zone / 101.0);
        }
        controle_melding(m, r1, r2);
        return false;
    }
    const int16_t links = p_stap(-101, p);
    if (links >= -zone) {
        if (p->minout >= -zone) {
            std::snprintf(r1, sizeof r1, "minout te dicht bij 0: start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: minout hoogstens %d", zone, -zone - 1);
        } else {
            std::snprintf(r1, sizeof r1, "Kpl te klein: motor start niet");
            std::snprintf(r2, sizeof r2, "dode zone %d: Kpl boven %.4g", zone, zone / 101.0);
        }
        controle_melding(m, r1, r2);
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
        const uint16_t doel = controle_doel(d, aantalpos);
        uint16_t eind = 0;
        const uint32_t n = sim_beweging(p, doel, &eind);
        if (n != 0 && eind == doel)
            continue;
        char wat[24], r1[48];
        std::snprintf(wat, sizeof wat, "beweging %+d", d);
        if (n == 0)
            std::snprintf(r1, sizeof r1, "%s komt niet tot rust", wat);
        else
            controle_eind_tekst(r1, sizeof r1, wat, eind, doel, d, aantalpos);
        controle_melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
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
            st.setpositie = controle_doel(d, aantalpos);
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
            controle_melding(m, r1, d > 0 ? "Kpr of maxout aanpassen" : "Kpl of minout aanpassen");
            return false;
        }
    }
    return true;
}

}  // namespace

// How far past its set position a move ended, counted in its direction:
// "eindigt N te ver" or "te kort".
void controle_eind_tekst(char* r1, size_t n, const char* wat, uint16_t eind, uint16_t doel, int16_t d,
                         int16_t aantalpos)
{
    const int16_t voorbij = static_cast<int16_t>(d > 0 ? kortste_verschil(eind, doel, aantalpos)
                                                       : kortste_verschil(doel, eind, aantalpos));
    std::snprintf(r1, n, "%s eindigt %d te %s", wat, std::abs(voorbij), voorbij > 0 ? "ver" : "kort");
}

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
