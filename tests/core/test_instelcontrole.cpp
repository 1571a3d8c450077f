// SPDX-License-Identifier: GPL-2.0-or-later
// The check behind the settings screen: the dead band of the drive, and its
// verdict on a table of sets (tests/control/test_instelcontrole_lussen.cpp
// runs the same sets in the real loops).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/aandrijving.h"
#include "core/instelcontrole.h"
#include "tests/core/instelsets.h"

namespace {

// Whether a drive output held from rest turns the antenna within `n` samples.
bool draait(int16_t out, uint16_t periode, int n)
{
    struct aandrijving a;
    aandrijving_start(&a, 1000, 14);
    for (int k = 0; k < n; ++k) {
        a.out = out;
        aandrijving_stap(&a, periode);
        if (a.positie != 1000) return true;
    }
    return false;
}

TEST(DodeZone, LargestOutputThatNeverTurnsTheAntenna)
{
    EXPECT_EQ(dode_zone(50000), 6);
    for (uint16_t periode : {153, 1000, 20000, 50000, 65535}) {
        const int16_t zone = dode_zone(periode);
        EXPECT_FALSE(draait(zone, periode, 20000)) << periode;
        EXPECT_FALSE(draait(static_cast<int16_t>(-zone), periode, 20000)) << periode;
        EXPECT_TRUE(draait(static_cast<int16_t>(zone + 1), periode, 20000)) << periode;
        EXPECT_TRUE(draait(static_cast<int16_t>(-zone - 1), periode, 20000)) << periode;
    }
    // Shorter periods: a smaller step of each lag stage per sample, a wider band.
    EXPECT_GT(dode_zone(20000), dode_zone(50000));
    EXPECT_GT(dode_zone(153), 1000);
}

TEST(ControleerSet, VerdictOnEachSet)
{
    struct instelmelding m;
    for (const set_geval& g : veilig) {
        const struct parm p = maak(g);
        EXPECT_TRUE(controleer_set(&p, &m))
            << g.aantalbits << " bits, " << g.periode << " us, K " << g.K << ": " << m.tekstregel1;
    }
    for (const set_geval& g : onveilig) {
        const struct parm p = maak(g);
        ASSERT_FALSE(controleer_set(&p, &m)) << g.aantalbits << " bits, " << g.periode << " us";
        EXPECT_STREQ(m.tekstregel1, g.tekstregel1) << g.aantalbits << " bits, " << g.periode << " us";
    }
    // The second line says what would do.
    struct parm p = maak(onveilig[2]);
    controleer_set(&p, &m);
    EXPECT_STREQ(m.tekstregel2, "bij 10 bits: Kpr boven 0.2143");
    p = maak(onveilig[8]);
    controleer_set(&p, &m);
    EXPECT_STREQ(m.tekstregel2, "dode zone 6: maxout minstens 7");
}

TEST(ControleerSet, OneBitLeavesNoLimit)
{
    struct parm p;
    vul_standaard(&p);
    p.aantalbits = 1;
    struct instelmelding m;
    EXPECT_FALSE(controleer_set(&p, &m));
    EXPECT_STREQ(m.tekstregel2, "bij 1 bit is geen grens mogelijk");
}

}  // namespace
