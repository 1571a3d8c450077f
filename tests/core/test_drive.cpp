// SPDX-License-Identifier: GPL-2.0-or-later
// The drive model on its own: no screen, no clock.
#include <gtest/gtest.h>

#include <vector>

#include "core/aandrijving.h"
#include "core/regelwet.h"

namespace {

constexpr uint16_t periode = 50000;

// Speeds of a command held from rest, one per sample, the first sample included.
std::vector<int> snelheden(int16_t opdracht, int samples, uint16_t start = 512)
{
    struct aandrijving a;
    aandrijving_start(&a, start, 12);
    std::vector<int> v;
    for (int k = 0; k < samples; ++k) {
        a.out = opdracht;
        aandrijving_stap(&a, periode);
        meet_snelheid(&a);
        EXPECT_EQ(a.snelheid, a.out) << "measured speed differs from stage 2 at sample " << k + 1;
        v.push_back(a.out);
    }
    return v;
}

TEST(Aandrijving, HeldFullCommandRisesToItsSettlingSpeed)
{
    std::vector<int> verwacht = {0, 10, 24, 38, 50, 61, 69, 76, 81, 85,
                                 88, 90, 92, 93, 94, 95, 96, 96, 96, 96};
    EXPECT_EQ(snelheden(102, 20), verwacht);
}

TEST(Aandrijving, HeldSmallCommandStallsShortInBothStages)
{
    // Stage by stage, to see where the counts are lost.
    int16_t out = 0, vout1 = 0, fout1 = 0, otime1 = 0, vout2 = 0, fout2 = 0, otime2 = 0;
    uint16_t time = 0;
    std::vector<int> trap1, trap2;
    for (int k = 0; k < 7; ++k) {
        out = 10;
        proces(&out, vout1, &fout1, &time, &otime1, periode, tijdconstante1);
        vout1 = out;
        trap1.push_back(out);
        proces(&out, vout2, &fout2, &time, &otime2, periode, tijdconstante2);
        vout2 = out;
        trap2.push_back(out);
        ++time;
    }
    EXPECT_EQ(trap1, (std::vector<int>{0, 4, 6, 7, 8, 8, 8}));
    EXPECT_EQ(trap2, (std::vector<int>{0, 0, 1, 2, 3, 4, 4}));
}

TEST(Aandrijving, SettlingSpeedIsSixCountsShortAndNothingBelowSeven)
{
    struct geval {
        int16_t opdracht;
        int eind;
    };
    for (geval g : {geval{102, 96}, geval{-102, -96}, geval{50, 44}, geval{-10, -4},
                    geval{7, 1}, geval{6, 0}, geval{-6, 0}, geval{1, 0}}) {
        struct aandrijving a;
        aandrijving_start(&a, 512, 12);
        bool bewogen = false;
        for (int k = 0; k < 200; ++k) {
            a.out = g.opdracht;
            aandrijving_stap(&a, periode);
            bewogen = bewogen || a.positie != 512;
        }
        EXPECT_EQ(a.out, g.eind) << "command " << g.opdracht;
        EXPECT_EQ(bewogen, g.eind != 0) << "command " << g.opdracht;
    }
}

TEST(Aandrijving, PositionWrapsAroundTheTurn)
{
    EXPECT_EQ(verschuif(4090, 10, 4096), 4);
    EXPECT_EQ(verschuif(3, -10, 4096), 4089);
    EXPECT_EQ(verschuif(4095, 1, 4096), 0);
    EXPECT_EQ(verschuif(0, -1, 4096), 4095);
    EXPECT_EQ(verschuif(10, -10, 4096), 0);
    EXPECT_EQ(verschuif(100, 0, 4096), 100);
    EXPECT_EQ(verschuif(1000, 102, 1024), 78);  // ten bits
}

TEST(Aandrijving, ShortestWayFoldsIntoHalfATurnPositiveSideInclusive)
{
    struct geval {
        uint16_t naar, van;
        int16_t verschil;
    };
    for (geval g : {geval{4000, 100, -196}, geval{100, 4000, 196}, geval{2560, 512, 2048},
                    geval{512, 2560, 2048}, geval{0, 2049, 2047}, geval{2049, 0, -2047},
                    geval{613, 512, 101}, geval{512, 1024, -512}, geval{7, 7, 0},
                    geval{0, 4095, 1}, geval{4095, 0, -1}}) {
        EXPECT_EQ(kortste_verschil(g.naar, g.van, 4096), g.verschil) << g.naar << " - " << g.van;
    }
    EXPECT_EQ(kortste_verschil(200, 1000, 1024), 224);
}

TEST(Aandrijving, FirstSampleGivesNothingWhateverTheCommand)
{
    for (int16_t opdracht : {int16_t(102), int16_t(-102), int16_t(1)}) {
        struct aandrijving a;
        aandrijving_start(&a, 4095, 12);
        a.out = opdracht;
        aandrijving_stap(&a, periode);
        EXPECT_EQ(a.out, 0);
        EXPECT_EQ(a.positie, 4095);
        EXPECT_EQ(a.time, 1);
    }
}

TEST(Aandrijving, CounterWrapRestartsBothStagesLikeTheFirstSample)
{
    struct aandrijving a;
    aandrijving_start(&a, 0, 12);
    for (int k = 0; k < 65536; ++k) {
        a.out = 102;
        aandrijving_stap(&a, periode);
    }
    EXPECT_EQ(a.time, 0);
    EXPECT_EQ(a.out, 96);
    uint16_t voor = a.positie;
    // Sample 65537: the counter is 0 again.
    a.out = 102;
    aandrijving_stap(&a, periode);
    EXPECT_EQ(a.out, 0);
    EXPECT_EQ(a.positie, voor);
    EXPECT_EQ(a.otime1, 0);
    EXPECT_EQ(a.otime2, 0);
    std::vector<int> daarna;
    for (int k = 0; k < 4; ++k) {
        a.out = 102;
        aandrijving_stap(&a, periode);
        daarna.push_back(a.out);
    }
    EXPECT_EQ(daarna, (std::vector<int>{10, 24, 38, 50}));
}

TEST(Aandrijving, LongQuietStepNeitherOverflowsNorJumps)
{
    // 40000 samples of 65535 us since the step began: 2.6e9 us, past 31 bits.
    // The step response has long since arrived: e^(t/T) is infinite and the
    // output is the input.
    int16_t out = 5, fout = 0, otime = 0;
    uint16_t time = 40000;
    proces(&out, 5, &fout, &time, &otime, 65535, tijdconstante1);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(otime, 0);
    EXPECT_EQ(fout, 0);
    // Same input as before and a step that began 3 samples ago: read off the
    // curve from 0, not restarted.
    out = 20;
    fout = 0;
    otime = 7;
    time = 10;
    proces(&out, 20, &fout, &time, &otime, periode, tijdconstante2);
    EXPECT_EQ(out, 11);  // 20 * (1 - e^(-150000/175000)) = 11.5
    EXPECT_EQ(otime, 7);
}

}  // namespace

namespace {

TEST(Regelwet, ProportionalRoundsAwayFromZeroThenLimits)
{
    struct geval {
        int16_t delta;
        int16_t out;
    };
    // 0.08 is held as 0.0799999982: 100 counts give 7.99999982, so 8.
    for (geval g : {geval{100, 8}, geval{101, 9}, geval{512, 41}, geval{-512, -41},
                    geval{2048, 102}, geval{-2047, -102}, geval{0, 0}, geval{1, 1},
                    geval{-1, -1}, geval{113, 10}}) {
        EXPECT_EQ(begrensd(afgerond(g.delta, 0.08f, 0.08f), 102, -102), g.out) << g.delta;
    }
    EXPECT_EQ(afgerond(2048, 0.08f, 0.08f), 164);
    // One gain per direction.
    EXPECT_EQ(afgerond(10, 0.5f, 0.1f), 5);
    EXPECT_EQ(afgerond(-10, 0.5f, 0.25f), -3);
    // 0.1 is held a little above 0.1: ten counts give just over 1, so 2.
    EXPECT_EQ(afgerond(-10, 0.5f, 0.1f), -2);
}

}  // namespace

namespace {

TEST(Regelwet, SpeedLawSumsInDoubleAndLimitsTheIntegralAfterUse)
{
    struct parm parm;
    vul_standaard(&parm);
    float inthulp = 0.0f;
    // Error 10 from rest: 10 + 1.0, then 10 + 2.0.
    EXPECT_EQ(pi_stap(10, &inthulp, &parm), 11);
    EXPECT_EQ(inthulp, 1.0f);
    EXPECT_EQ(pi_stap(10, &inthulp, &parm), 12);
    EXPECT_EQ(inthulp, 2.0f);

    // -0.1 then +0.1 leave -1.49e-9 in single precision; 1 plus that is 0.
    inthulp = 0.0f;
    EXPECT_EQ(pi_stap(-1, &inthulp, &parm), -1);
    EXPECT_EQ(pi_stap(1, &inthulp, &parm), 0);
    EXPECT_LT(inthulp, 0.0f);
    EXPECT_GT(inthulp, -1e-8f);
    EXPECT_EQ(pi_stap(0, &inthulp, &parm), 0);

    // Output limited at once; the integral only after it was used.
    inthulp = 101.95f;
    EXPECT_EQ(pi_stap(50, &inthulp, &parm), 102);
    EXPECT_EQ(inthulp, 102.0f);
    inthulp = -101.0f;
    EXPECT_EQ(pi_stap(-20, &inthulp, &parm), -102);
    EXPECT_EQ(inthulp, -102.0f);
}

}  // namespace
