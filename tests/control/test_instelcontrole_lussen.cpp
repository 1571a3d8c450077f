// SPDX-License-Identifier: GPL-2.0-or-later
// The check behind the settings screen runs the loops' own steps: each
// accepted set's key steps land in the real loops on the screen, and refused
// sets really misbehave there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/lussen.h"
#include "core/instelcontrole.h"
#include "core/setpunt.h"
#include "runtime/run.h"
#include "tests/control/lus.h"
#include "tests/core/instelsets.h"

namespace {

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
// after Esc they never end and the headless runtime stops them once the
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
    EXPECT_THROW(regeling_snelheid_continu(&sch, &p, &hp, &op), runtime_einde);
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
    EXPECT_THROW(regeling(&sch, &p, &hp, &op, 101), runtime_einde);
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
    EXPECT_THROW(regeling(&sch, &p, &hp, &op, 101), runtime_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    EXPECT_GE(rijen.size(), 1200u);
    EXPECT_EQ(rijen.back().positie, 0u);
    EXPECT_EQ(rijen.back().out, 6);
    EXPECT_EQ(rijen.back().state, 2);
}

}  // namespace
