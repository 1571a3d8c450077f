// The checks behind the settings screen: the dead band found from the drive
// model, the simulated loops against the real ones, and sets the checks
// refuse really leaving a loop without an end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/drive.h"
#include "control/loops.h"
#include "modes/instelcontrole.h"
#include "platform/platform.h"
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

TEST(SimBeweging, RunsTheMoveOfRegelingSampleForSample)
{
    struct parm p;
    vul_standaard(&p);
    struct geval {
        uint16_t start, doel;
        uint32_t samples;
        uint16_t eind;
    };
    // The moves as the move to a set position makes them with the defaults.
    for (const geval& g : {geval{512, 512, 41, 512}, geval{512, 612, 41, 512},
                           geval{512, 613, 100, 613}, geval{512, 1024, 86, 1024},
                           geval{2560, 512, 95, 512}, geval{4000, 100, 88, 100}}) {
        uint16_t eind = 0;
        EXPECT_EQ(sim_beweging(&p, g.start, g.doel, false, &eind), g.samples) << g.doel;
        EXPECT_EQ(eind, g.eind) << g.doel;
    }

    // Another set, against the real loop.
    spoor s;
    p = lus_begin("", 100, s);
    p.aantalbits = 10;
    p.periode = 20000;
    p.maxout = 20;
    p.minout = -20;
    p.Kpr = p.Kpl = 0.16f;
    bereken_afgeleiden(&p);
    uint16_t hp = 100, op = 0;
    regeling(&p, &hp, &op, 700);
    const std::vector<spoorrij> rijen = lus_einde(s);
    uint16_t eind = 0;
    EXPECT_EQ(sim_beweging(&p, 100, 700, false, &eind), rijen.size());
    EXPECT_EQ(eind, hp);
    EXPECT_EQ(hp, 700);
}

TEST(SimSnelheid, RunsTheSpeedLoopSampleForSample)
{
    struct parm p;
    vul_standaard(&p);
    // Esc in the first sample, at rest: 10 + 10 start-up, one regulating,
    // 10 + 10 closing.
    EXPECT_EQ(sim_snelheid(&p, 0, 1), 41u);

    // Up in samples 1 to 10, Esc in sample 40, against the real loop.
    std::string keys;
    for (int k = 0; k < 10; ++k) keys += (k ? " +50 up" : "up");
    keys += " +1500 esc";
    spoor s;
    p = lus_begin(keys.c_str(), 512, s);
    uint16_t hp = 512, op = 0;
    regeling_snelheid_continu(&p, &hp, &op);
    const std::vector<spoorrij> rijen = lus_einde(s);
    ASSERT_EQ(rijen[39].key, "27");
    EXPECT_EQ(rijen[9].setsnelheid, 10);
    EXPECT_EQ(sim_snelheid(&p, 10, 40), rijen.size());
}

// Sets that the checks refuse, in the real loops: after Esc they never end,
// and the headless platform stops them once the script has run out.
TEST(Geweigerd, TheSpeedLoopWithTpi1NeverBrakesToRest)
{
    spoor s;
    struct parm p = lus_begin("up +2000 esc", 512, s);
    p.Tpi = 1;
    struct instelmelding m;
    ASSERT_FALSE(controleer_set(&p, &m));
    uint16_t hp = 512, op = 0;
    EXPECT_THROW(regeling_snelheid_continu(&p, &hp, &op), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    // Still turning when it was stopped, a minute after the Esc.
    EXPECT_GT(rijen.size(), 1200u);
    EXPECT_EQ(sim_snelheid(&p, 1, 41), 0u);
}

TEST(Geweigerd, AMoveWithGains2NeverComesToRest)
{
    spoor s;
    struct parm p = lus_begin("", 0, s);
    p.Kpr = p.Kpl = 2.0f;
    struct instelmelding m;
    ASSERT_FALSE(controleer_set(&p, &m));
    EXPECT_STREQ(m.regel1, "beweging +101 komt niet tot rust");
    uint16_t hp = 0, op = 0;
    EXPECT_THROW(regeling(&p, &hp, &op, 101), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    // A minute of samples, all regulating: it never rests within 100 counts.
    EXPECT_GE(rijen.size(), 1200u);
    EXPECT_EQ(tel_state(rijen, 3), 0);
}

TEST(Geweigerd, AMoveInTheDeadBandNeverStarts)
{
    spoor s;
    struct parm p = lus_begin("", 0, s);
    p.Kpr = 0.05f;  // 101 x 0.05 = 5.05: an output of 6
    struct instelmelding m;
    ASSERT_FALSE(controleer_set(&p, &m));
    uint16_t hp = 0, op = 0;
    EXPECT_THROW(regeling(&p, &hp, &op, 101), platform_einde);
    const std::vector<spoorrij> rijen = lus_einde(s);
    EXPECT_GE(rijen.size(), 1200u);
    EXPECT_EQ(rijen.back().positie, 0u);
    EXPECT_EQ(rijen.back().out, 6);
    EXPECT_EQ(rijen.back().state, 2);
}

TEST(ControleerSet, TheDefaultsAndTheLargestTurnAreSafe)
{
    struct parm p;
    vul_standaard(&p);
    struct instelmelding m;
    EXPECT_TRUE(controleer_set(&p, &m));
    p.aantalbits = 14;
    EXPECT_TRUE(controleer_set(&p, &m));
    // One bit leaves no limit inside half a turn.
    p.aantalbits = 1;
    EXPECT_FALSE(controleer_set(&p, &m));
    EXPECT_STREQ(m.regel2, "bij 1 bit is geen grens mogelijk");
}

}  // namespace
