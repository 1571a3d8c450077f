// SPDX-License-Identifier: GPL-2.0-or-later
// Continuous position control, sample by sample through the trace.
#include <gtest/gtest.h>

#include "core/aandrijving.h"
#include "control/lussen.h"
#include "tests/control/lus.h"

namespace {

// Runs the real position loop on a script of keys and returns its trace, one row per sample, with
// the end position in `eind` for a caller that asks for it. The tests pin exact sample numbers on
// those rows: when a key moves the set position, when the output and the state follow, and how
// long the loop still runs after Esc.
std::vector<spoorrij> houd(const std::string& keys, uint16_t start = 512, uint16_t* eind = nullptr)
{
    return lus_draai(regeling_continu, "regeling_continu", keys, start, eind);
}

// A key pressed at `start` on a turn of 4096 counts, and the set position it must give. For 100
// and alt+left that is 100 - 113.78 + 4096 = 4082.22, so 4082.
struct stap {
    uint16_t start;
    const char* toets;
    uint16_t setpositie;
};

TEST(RegelingContinu, ArrowKeysMoveTheSetPositionAroundTheTurn)
{
    // Alt steps are ten degrees truncated after the sum: up 113, down 114.
    for (stap g : {stap{4095, "right", 0}, stap{0, "left", 4095}, stap{512, "alt+right", 625},
                   stap{4000, "alt+right", 17}, stap{512, "alt+left", 398},
                   stap{100, "alt+left", 4082}, stap{512, "up", 512}}) {
        uint16_t eind = 0;
        std::vector<spoorrij> rijen =
            houd(toetsen_op({{1, g.toets}, {2, "esc"}}), g.start, &eind);
        EXPECT_EQ(rij(rijen, 1).setpositie, g.setpositie) << g.start << " " << g.toets;
        EXPECT_EQ(rijen.back().setpositie, g.setpositie);
        // The big steps are travelled exactly, the single counts not at all.
        int afstand = kortste_verschil(g.setpositie, g.start, 4096);
        // Measured the short way round, 4095 to 0 is one count. The limit of 100 on both sides
        // tells steps of 113 or 114 from single counts in either direction.
        EXPECT_EQ(eind, afstand > 100 || afstand < -100 ? g.setpositie : g.start)
            << g.start << " " << g.toets;
    }
}

TEST(RegelingContinu, EscInTheFirstSampleEndsAfterSample41)
{
    std::vector<spoorrij> rijen = houd("esc");
    // State 3 shows at sample 21 and 20 more samples follow it.
    ASSERT_EQ(rijen.size(), 41u);
    EXPECT_EQ(rij(rijen, 21).state, 3);
    for (const spoorrij& r : rijen)
        EXPECT_EQ(r.positie, 512u);
}

TEST(RegelingContinu, QuietLoopFallsIntoStandbyAndEscEndsItAtOnce)
{
    std::vector<spoorrij> rijen = houd(toetsen_op({{150, "esc"}}));
    ASSERT_EQ(rijen.size(), 150u);
    for (int k = 1; k <= 150; ++k) {
        // State 2 lasts 100 samples, 20 to 119, before the standby sets in. Esc in state 4 has no
        // tail: its own sample is the last.
        int verwacht = k < 10 ? 0 : k < 20 ? 1
                                : k < 120  ? 2
                                : k < 130  ? 3
                                           : 4;
        ASSERT_EQ(rij(rijen, k).state, verwacht) << "sample " << k;
    }
}

TEST(RegelingContinu, AltRightAtSample30ArrivesAt80AndRestsFrom179)
{
    std::vector<spoorrij> rijen = houd(toetsen_op({{30, "alt+right"}, {210, "esc"}}));
    ASSERT_EQ(rijen.size(), 210u);
    EXPECT_EQ(rij(rijen, 29).setpositie, 512u);
    EXPECT_EQ(rij(rijen, 30).setpositie, 625u);
    EXPECT_EQ(rij(rijen, 30).key, "0:157");
    // The output follows one sample after the key: 113 x 0.08 = 9.04, rounded up to 10.
    EXPECT_EQ(rij(rijen, 31).out, 10);  // error 113
    int aan = 1;
    // Finds the first arrival; the check on all later samples then rules out an overshoot or a
    // creep away from 625.
    while (rij(rijen, aan).positie != 625)
        ++aan;
    EXPECT_EQ(aan, 80);
    for (int k = 80; k <= 210; ++k)
        EXPECT_EQ(rij(rijen, k).positie, 625u) << "sample " << k;
    for (int k = 21; k <= 178; ++k)
        EXPECT_EQ(rij(rijen, k).state, 2) << "sample " << k;
    EXPECT_EQ(rij(rijen, 179).state, 3);
    EXPECT_EQ(rij(rijen, 188).state, 3);
    EXPECT_EQ(rij(rijen, 189).state, 4);
    EXPECT_EQ(rij(rijen, 199).state, 4);
}

TEST(RegelingContinu, OneCountAwayNeverMovesAndEscEndsTwentyLater)
{
    std::vector<spoorrij> rijen = houd(toetsen_op({{25, "right"}, {40, "esc"}}));
    ASSERT_EQ(rijen.size(), 60u);
    for (int k = 26; k <= 39; ++k) {
        EXPECT_EQ(rij(rijen, k).state, 2) << "sample " << k;
        // 1 x 0.08 is rounded up to 1, inside the dead band, so the error of one count stays.
        EXPECT_EQ(rij(rijen, k).out, 1) << "sample " << k;
    }
    EXPECT_EQ(rij(rijen, 40).state, 3);
    for (const spoorrij& r : rijen)
        EXPECT_EQ(r.positie, 512u);
    EXPECT_EQ(rijen.back().setpositie, 513u);
}

TEST(RegelingContinu, ThreeAltRightsThenEscEndAt851)
{
    uint16_t eind = 0;
    std::vector<spoorrij> rijen = houd(
        toetsen_op({{30, "alt+right"}, {31, "alt+right"}, {32, "alt+right"}, {33, "esc"}}), 512,
        &eind);
    // Esc at sample 33 does not cut the travel short. Each step truncates by itself: 512, 625,
    // 738, 851.
    EXPECT_EQ(rijen.size(), 102u);
    EXPECT_EQ(eind, 851u);
    EXPECT_EQ(rijen.back().setpositie, 851u);
}

TEST(RegelingContinu, WakesFromTheStandbyOnANewSetPosition)
{
    // In the standby's state 4 (after sample 140) a step goes back through
    // state 1; in its state 3 (samples 121 to 130) straight to state 2.
    std::vector<spoorrij> rijen = houd(toetsen_op({{150, "alt+right"}, {260, "esc"}}));
    // The row of the key still shows the old state; the change shows one sample later.
    EXPECT_EQ(rij(rijen, 150).state, 4);
    EXPECT_EQ(rij(rijen, 151).state, 1);
    EXPECT_EQ(rij(rijen, 160).state, 1);
    EXPECT_EQ(rij(rijen, 161).state, 2);
    EXPECT_EQ(rijen.back().positie, 625u);

    rijen = houd(toetsen_op({{125, "alt+left"}, {260, "esc"}}));
    EXPECT_EQ(rij(rijen, 125).state, 3);
    EXPECT_EQ(rij(rijen, 126).state, 2);
    // -114 x 0.08 = -9.12, rounded away from zero to -10.
    EXPECT_EQ(rij(rijen, 127).out, -10);
    EXPECT_EQ(rijen.back().positie, 398u);
}

}  // namespace
