// SPDX-License-Identifier: GPL-2.0-or-later
// Setting up a control loop the way a mode does, on the headless screen.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "screens/schermen.h"
#include "core/parm.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"
#include "tests/core/spoor.h"
#include "tests/support/harness.h"

// Headless start with a key script, the default record, the mode screen in
// *sch with pointer at `positie` and bar at 0, and the trace into memory.
inline struct parm lus_begin(const char* keys, uint16_t positie, spoor& s, struct scherm* sch)
{
    harness_start(keys);
    struct parm parm = harness_parm();
    init_zoomscreen(sch);
    const float resolutie = resolutie_van(parm.aantalbits);
    tekenfirst(sch->vizier, resolutie, positie);
    tekenfirstbalk(sch->balk, permin_van(parm.periode, resolutie), 0);
    spoor_begin(s);
    return parm;
}

inline std::vector<spoorrij> lus_einde(spoor& s)
{
    std::vector<spoorrij> rijen = spoor_einde(s);
    harness_stop();
    return rijen;
}

// One run of a continuous loop (regeling_continu or regeling_snelheid_continu,
// named `naam` in the trace) from `start` with the key script, with the
// drive settings of `instellingen` when given; the final position in *eind.
inline std::vector<spoorrij> lus_draai(void (*lus)(const struct scherm*, struct parm*, uint16_t*, uint16_t*),
                                       const char* naam,
                                       const std::string& keys, uint16_t start = 512,
                                       uint16_t* eind = nullptr, const struct parm* instellingen = nullptr)
{
    spoor s;
    struct scherm sch;
    struct parm parm = lus_begin(keys.c_str(), start, s, &sch);
    if (instellingen)
        parm = *instellingen;
    uint16_t hp = start, op = 0;
    lus(&sch, &parm, &hp, &op);
    std::vector<spoorrij> rijen = lus_einde(s);
    if (eind)
        *eind = hp;
    if (!rijen.empty()) {
        EXPECT_EQ(hp, rijen.back().positie);
        EXPECT_EQ(rijen.back().loop, naam);
    }
    return rijen;
}

inline int tel_state(const std::vector<spoorrij>& rijen, int state)
{
    int n = 0;
    for (const spoorrij& r : rijen)
        n += r.state == state;
    return n;
}

// A key script from (sample, key) pairs in sample order: sample k of a loop
// started at clock 0 is armed, and reads its key, at (k - 1) * 50 ms.
inline std::string toetsen_op(const std::vector<std::pair<int, std::string>>& toetsen)
{
    std::string s;
    int64_t t = 0;
    for (const auto& [k, naam] : toetsen) {
        int64_t tk = static_cast<int64_t>(k - 1) * 50;
        s += "+" + std::to_string(tk - t) + " " + naam + " ";
        t = tk;
    }
    return s;
}

inline const spoorrij& rij(const std::vector<spoorrij>& rijen, int sample)
{
    return rijen.at(static_cast<size_t>(sample - 1));
}
