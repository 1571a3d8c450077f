// SPDX-License-Identifier: GPL-2.0-or-later
// The check behind the settings screen runs the loops' own steps: its
// verdict on a table of sets, each accepted set's key steps landing in the
// real loops on the screen, and refused sets really misbehaving there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/lussen.h"
#include "core/aandrijving.h"
#include "core/instelcontrole.h"
#include "core/setpunt.h"
#include "runtime/platform.h"
#include "tests/control/lus.h"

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

struct set_geval {
    uint16_t aantalbits, periode;
    int16_t grens;        // maxout, and -minout
    float K, Kpi;         // Kpr = Kpl, Kpir = Kpil
    uint16_t Tpi;
    const char* tekstregel1;   // nullptr: the set is safe
};

struct parm maak(const set_geval& g)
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

const set_geval veilig[] = {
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

const set_geval onveilig[] = {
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

// The Regel loop on the screen with the set `g`: the keys of `toetsen` at
// the given virtual times.
std::vector<spoorrij> regel(const set_geval& g, const std::string& toetsen, uint16_t start = 0)
{
    struct parm p = maak(g);
    p.lpt = 4;
    p.lpt_adres = 0;
    return lus_draai(regeling_continu, "regeling_continu", toetsen, start, nullptr, &p);
}

// The last row before virtual time `t_us`.
const spoorrij& voor(const std::vector<spoorrij>& rijen, int64_t t_us)
{
    size_t k = 0;
    while (k + 1 < rijen.size() && rijen[k + 1].t_us < t_us) ++k;
    return rijen[k];
}

TEST(ControleerSet, EveryAcceptedSetLandsTheTenDegreeStepsInTheRealLoop)
{
    for (const set_geval& g : veilig) {
        // Start-up is a second or less; each step gets 15 s to land.
        const std::vector<spoorrij> rijen =
            regel(g, "+1100 alt+right +15000 alt+left +15000 alt+left +15000 esc");
        ASSERT_FALSE(rijen.empty());
        const int aantalpos = 1 << g.aantalbits;
        const spoorrij& na_rechts = voor(rijen, 16100000);
        const spoorrij& na_links = voor(rijen, 31100000);
        const spoorrij& na_links2 = voor(rijen, 46100000);
        EXPECT_GT(na_rechts.setpositie, 0u) << g.aantalbits << " bits";
        EXPECT_EQ(na_rechts.positie, na_rechts.setpositie) << g.aantalbits << " bits";
        EXPECT_EQ(na_links.positie, na_links.setpositie) << g.aantalbits << " bits";
        // Alt+Left from just above 0 crosses it.
        EXPECT_GT(na_links.setpositie, static_cast<unsigned>(aantalpos / 2)) << g.aantalbits << " bits";
        EXPECT_LT(na_links2.setpositie, na_links.setpositie) << g.aantalbits << " bits";
        EXPECT_EQ(na_links2.positie, na_links2.setpositie) << g.aantalbits << " bits";
        EXPECT_EQ(rijen.back().positie, na_links2.positie) << "Esc ends at rest";
    }
}

TEST(ControleerSet, EveryAcceptedSetLandsAFarSetPositionFromTheNetwork)
{
    for (const set_geval& g : veilig) {
        const int aantalpos = 1 << g.aantalbits;
        for (int doel : {aantalpos / 2, aantalpos / 2 + 1}) {
            setpunt_modus(modus_regel);
            const rot_aanvraag a = {aanvraag_positie, doel * 360.0 / aantalpos, 0, bron_net};
            setpunt_vraag(&a);
            const std::vector<spoorrij> rijen = regel(g, "+30000 esc");
            setpunt_modus(modus_menu);
            ASSERT_FALSE(rijen.empty());
            EXPECT_EQ(rijen.front().key, "P:" + std::to_string(doel));
            EXPECT_EQ(rijen.back().positie, static_cast<unsigned>(doel)) << g.aantalbits << " bits";
        }
    }
}

// Sets that the check refuses, in the real loops: the keys do nothing, or
// after Esc they never end and the headless platform stops them once the
// script has run out.
TEST(Geweigerd, TheAltStepAt10BitsNeverLeavesRest)
{
    // 10 bits with the default gains: 128 is the start position 512 of a
    // 12-bit turn.  Ten degrees are 28 counts, an output of ceil(2.24) = 3.
    const std::vector<spoorrij> rijen = regel(onveilig[2], "+1100 alt+right +10000 esc", 128);
    const spoorrij& na = voor(rijen, 11100000);
    EXPECT_EQ(na.setpositie, 156u);
    EXPECT_EQ(na.positie, 128u);
    EXPECT_EQ(na.out, 3);
}

TEST(Geweigerd, TheSpeedLoopWithTpi1NeverBrakesToRest)
{
    spoor s;
    struct scherm sch;
    struct parm p = lus_begin("up +2000 esc", 512, s, &sch);
    p.Tpi = 1;
    struct instelmelding m;
    ASSERT_FALSE(controleer_set(&p, &m));
    uint16_t hp = 512, op = 0;
    EXPECT_THROW(regeling_snelheid_continu(&sch, &p, &hp, &op), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    // Still turning when it was stopped, a minute after the Esc: no sample
    // of the last 20 s stands still, and none closed the loop.
    ASSERT_GT(rijen.size(), 1200u);
    size_t stil = 0;
    for (size_t k = rijen.size() - 400; k < rijen.size(); k++) stil += rijen[k].snelheid == 0;
    EXPECT_EQ(stil, 0u);
    EXPECT_EQ(tel_state(rijen, 3), 0);
}

TEST(Geweigerd, AMoveWithGains2NeverComesToRest)
{
    spoor s;
    struct scherm sch;
    struct parm p = lus_begin("", 0, s, &sch);
    p.Kpr = p.Kpl = 2.0f;
    uint16_t hp = 0, op = 0;
    EXPECT_THROW(regeling(&sch, &p, &hp, &op, 101), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    // A minute of samples, all regulating: it never rests within 100 counts.
    EXPECT_GE(rijen.size(), 1200u);
    EXPECT_EQ(tel_state(rijen, 3), 0);
}

TEST(Geweigerd, AMoveInTheDeadBandNeverStarts)
{
    spoor s;
    struct scherm sch;
    struct parm p = lus_begin("", 0, s, &sch);
    p.Kpr = 0.05f;  // 101 x 0.05 = 5.05: an output of 6
    struct instelmelding m;
    ASSERT_FALSE(controleer_set(&p, &m));
    uint16_t hp = 0, op = 0;
    EXPECT_THROW(regeling(&sch, &p, &hp, &op, 101), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    EXPECT_GE(rijen.size(), 1200u);
    EXPECT_EQ(rijen.back().positie, 0u);
    EXPECT_EQ(rijen.back().out, 6);
    EXPECT_EQ(rijen.back().state, 2);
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
