// SPDX-License-Identifier: GPL-2.0-or-later
// The settings check of the elevation axis: its steps at both end stops.
#include <cstdio>
#include <initializer_list>

#include "core/elevatie.h"
#include "core/instelcontrole.h"
#include "core/instelcontrole_delen.h"

namespace {

// Samples of the axis from rest at `van`, with `in` in the first sample and
// the set position `doel` set before it when it is not a key's, until it has
// stood on its set position with no error for five seconds (true) or stood
// still elsewhere for as long (false).  `eind` is where it stands then.
bool el_komt_op_doel(const struct parm* p, uint16_t max_graden, uint16_t van, int toets, uint16_t doel,
                     uint16_t* eind, uint16_t* set)
{
    struct elevatie_as as = {max_graden, van, toets == geen_toets ? doel : van};
    struct elevatie_stand st;
    elevatie_start(&st, p, &as);
    struct lusinvoer in = {toets, {aanvraag_geen, 0.0, 0, 0}};
    const uint32_t vijf_s = 5000000u / p->periode;
    uint32_t stil = 0, op_doel = 0;
    for (uint32_t n = 0; n < sim_max_samples; ++n) {
        const uint16_t voor = st.a.positie;
        const struct elevatie_uitvoer uit = elevatie_stap(p, &st, &in);
        in.toets = geen_toets;
        op_doel = uit.deltaregel == 0 && st.a.snelheid == 0 ? op_doel + 1 : 0;
        stil = st.a.positie == voor && st.a.snelheid == 0 ? stil + 1 : 0;
        if (op_doel > vijf_s || stil > vijf_s) break;
    }
    *eind = st.a.positie;
    *set = st.setpositie;
    return op_doel > vijf_s;
}

}  // namespace

bool elevatie_stappen_werken(const struct parm* p, uint16_t max_graden, struct instelmelding* m)
{
    const uint16_t hoogste = elevatie_hoogste(max_graden, p->aantalbits);
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    char naar_boven[24], naar_onder[24];
    std::snprintf(naar_boven, sizeof naar_boven, "Elevatie 0 naar %u", max_graden);
    std::snprintf(naar_onder, sizeof naar_onder, "Elevatie %u naar 0", max_graden);
    struct stap {
        const char* naam;
        uint16_t van;
        int toets;
        uint16_t doel;  // when no key
    };
    const stap stappen[] = {
        {"Elevatie Alt+Omhoog", 0, extended_toets(scan_alt_omhoog), 0},
        {"Elevatie Alt+Omlaag", hoogste, extended_toets(scan_alt_omlaag), 0},
        {naar_boven, 0, geen_toets, hoogste},
        {naar_onder, hoogste, geen_toets, 0},
    };
    char r1[48], r2[48];
    for (const stap& s : stappen) {
        uint16_t eind = 0, set = 0;
        if (el_komt_op_doel(p, max_graden, s.van, s.toets, s.doel, &eind, &set) || set == s.van)
            continue;  // on target, or a step the axis has no room for
        const int16_t d = static_cast<int16_t>(set - s.van);
        if (eind == s.van) {
            std::snprintf(r1, sizeof r1, "%s blijft stilstaan", s.naam);
            stilstand_hulp(p, d, r2);
        } else {
            controle_eind_tekst(r1, sizeof r1, s.naam, eind, set, d, aantalpos);
            std::snprintf(r2, sizeof r2, "%s of %s aanpassen", d > 0 ? "Kpr" : "Kpl",
                          d > 0 ? "maxout" : "minout");
        }
        controle_melding(m, r1, r2);
        return false;
    }
    return true;
}
