// SPDX-License-Identifier: GPL-2.0-or-later
// Sets of settings that the check accepts and refuses, with the verdict it
// gives: for its own tests and for the loops' tests that run those sets.
#pragma once
#include <cstdint>

#include "core/parm.h"

struct set_geval {
    uint16_t aantalbits, periode;
    int16_t grens;  // maxout, and -minout
    float K, Kpi;   // Kpr = Kpl, Kpir = Kpil
    uint16_t Tpi;
    const char* tekstregel1;  // nullptr: the set is safe
};

inline struct parm maak(const set_geval& g)
{
    struct parm p;
    vul_standaard(&p);
    p.aantalbits = g.aantalbits;
    p.periode = g.periode;
    p.maxout = g.grens;
    p.minout = static_cast<int16_t>(-g.grens);
    p.Kpr = p.Kpl = g.K;
    p.Kpir = p.Kpil = g.Kpi;
    p.Tpi = g.Tpi;
    return p;
}

inline const set_geval veilig[] = {
    {12, 50000, 102, 0.08f, 1.0f, 500, nullptr},  // the defaults
    {13, 50000, 102, 0.08f, 1.0f, 500, nullptr},
    {14, 50000, 102, 0.08f, 1.0f, 500, nullptr},
    {12, 65535, 102, 0.08f, 1.0f, 500, nullptr},
    {13, 50000, 102, 0.08f, 1.0f, 50, nullptr},
    {14, 65535, 102, 0.08f, 2.0f, 500, nullptr},
    {11, 50000, 102, 0.15f, 1.0f, 500, nullptr},
    {10, 20000, 15, 0.6f, 1.0f, 500, nullptr},
    {9, 30000, 10, 0.7f, 1.0f, 500, nullptr},
};

inline const set_geval onveilig[] = {
    // Ten degrees are 2, 5, 14 and 28 counts at 8 to 11 bits: an output of at
    // most 3 with the default gain, inside the dead band of 6.
    {8, 50000, 102, 0.08f, 1.0f, 500, "Alt+Rechts blijft stilstaan"},
    {9, 50000, 102, 0.08f, 1.0f, 500, "Alt+Rechts blijft stilstaan"},
    {10, 50000, 102, 0.08f, 1.0f, 500, "Alt+Rechts blijft stilstaan"},
    {11, 50000, 102, 0.08f, 1.0f, 500, "Alt+Rechts blijft stilstaan"},
    {10, 20000, 20, 0.16f, 1.0f, 500, "Alt+Rechts blijft stilstaan"},
    {15, 50000, 102, 0.08f, 1.0f, 500, "aantalbits buiten bereik"},
    {16, 50000, 102, 0.08f, 1.0f, 500, "aantalbits buiten bereik"},
    {12, 20000, 102, 0.08f, 1.0f, 500, "Kpr te klein: motor start niet"},
    {12, 50000, 6, 0.08f, 1.0f, 500, "maxout te klein: motor start niet"},
    {11, 50000, 102, 0.2f, 1.0f, 500, "beweging +101 eindigt 10 te ver"},
    {12, 50000, 102, 2.0f, 1.0f, 500, "beweging +101 komt niet tot rust"},
    {12, 50000, 102, 0.08f, 1.0f, 1, "Continu +1: na Esc niet stil"},
    {12, 50000, 102, 0.08f, 200.0f, 500, "Kpir te groot: uitgang loopt over"},
};
