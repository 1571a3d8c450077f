// SPDX-License-Identifier: GPL-2.0-or-later
// Moves to a set position, sample by sample through the trace.
#include <gtest/gtest.h>

#include <string>

#include "control/lussen.h"
#include "tests/control/lus.h"

namespace {

struct beweging {
    uint16_t start;
    uint16_t doel;
    const char* keys;  // script; sample k is armed at (k - 1) * 50 ms
    int samples;
    int in_state2;
    uint16_t eind;
    int16_t resultaat;
};

class Regeling : public ::testing::TestWithParam<beweging> {};

TEST_P(Regeling, MoveEndsWhereAndWhenExpected)
{
    const beweging& b = GetParam();
    spoor s;
    struct scherm sch;
    struct parm parm = lus_begin(b.keys, b.start, s, &sch);
    uint16_t hp = b.start, op = 0;
    int16_t r = regeling(&sch, &parm, &hp, &op, b.doel);
    std::vector<spoorrij> rijen = lus_einde(s);

    ASSERT_EQ(static_cast<int>(rijen.size()), b.samples);
    EXPECT_EQ(r, b.resultaat);
    EXPECT_EQ(hp, b.eind);
    EXPECT_EQ(rijen.back().positie, b.eind);
    EXPECT_EQ(op, rijen.back().positie - rijen.back().snelheid);

    // The sequence: 10 + 10 waiting samples, regulating, 10 + 10 closing.
    int in2 = 0;
    for (size_t k = 0; k < rijen.size(); ++k) {
        const spoorrij& rij = rijen[k];
        EXPECT_EQ(rij.sample, k + 1);
        EXPECT_EQ(rij.t_us, static_cast<int64_t>(k) * 50000) << "sample " << k + 1;
        EXPECT_EQ(rij.setpositie, b.doel);
        int voor = k == 0 ? 0 : rijen[k - 1].state;  // state in which the sample ran
        in2 += voor == 2;
        if (k < 20) {
            EXPECT_EQ(rij.positie, b.start) << "moved in start-up sample " << k + 1;
        }
    }
    EXPECT_EQ(in2, b.in_state2);
    EXPECT_EQ(rijen[19].state, 2);
    EXPECT_EQ(rijen[static_cast<size_t>(19 + b.in_state2)].state, 3);
    EXPECT_EQ(rijen[static_cast<size_t>(b.samples - 11)].state, 4);
    EXPECT_EQ(rijen.back().snelheid, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bewegingen, Regeling,
    ::testing::Values(
        beweging{512, 512, "", 41, 1, 512, 1},
        // Within 100 counts of a resting antenna: the output of 8 acts for
        // one sample and is lost in the dead band.
        beweging{512, 600, "", 41, 1, 512, 1},
        beweging{512, 612, "", 41, 1, 512, 1},
        beweging{512, 613, "", 100, 60, 613, 1},
        beweging{512, 1024, "", 86, 46, 1024, 1},
        beweging{1024, 512, "", 86, 46, 512, 1},
        // Exactly half a turn goes the increasing way, through 0.
        beweging{2560, 512, "", 95, 55, 512, 1},
        beweging{512, 2560, "", 95, 55, 2560, 1},
        beweging{4000, 100, "", 88, 48, 100, 1},
        // Esc changes only the result.
        beweging{512, 1024, "+1500 esc", 86, 46, 1024, 0},
        beweging{512, 1024, "+100 esc +2000 esc", 86, 46, 1024, 0},
        beweging{512, 1024, "+1200 right", 86, 46, 1024, 1}));

TEST(RegelingSporen, FirstOutputAndKeysAsRead)
{
    spoor s;
    struct scherm sch;
    struct parm parm = lus_begin("+1500 esc +500 right", 512, s, &sch);
    uint16_t hp = 512, op = 0;
    regeling(&sch, &parm, &hp, &op, 1024);
    std::vector<spoorrij> rijen = lus_einde(s);
    ASSERT_EQ(rijen.size(), 86u);
    EXPECT_EQ(rijen[20].out, 41);  // sample 21, error 512
    EXPECT_EQ(rijen[30].key, "27");
    EXPECT_EQ(rijen[40].key, "0:77");
    int gelezen = 0;
    for (const spoorrij& r : rijen)
        gelezen += !r.key.empty();
    EXPECT_EQ(gelezen, 2);
    // Once out of state 2 the drive is fed 0 from the second closing sample on.
    for (size_t k = 66; k < rijen.size(); ++k)
        EXPECT_EQ(rijen[k].out, 0) << "sample " << k + 1;
}

}  // namespace
