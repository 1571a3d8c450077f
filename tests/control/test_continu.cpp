// SPDX-License-Identifier: GPL-2.0-or-later
// Continuous speed control, sample by sample through the trace.
#include <gtest/gtest.h>

#include "control/lussen.h"
#include "tests/control/lus.h"

namespace {

// Passes no settings, so the loop runs on the default record that lus_begin fills in; lus_draai
// itself checks the last row's position and loop name.
std::vector<spoorrij> draai(const std::string& keys, uint16_t start = 512, uint16_t* eind = nullptr)
{
    return lus_draai(regeling_snelheid_continu, "regeling_snelheid_continu", keys, start, eind);
}

TEST(SnelheidContinu, SetSpeedStopsInsideThirtyRevolutions)
{
    for (const char* toets : {"up", "down"}) {
        int teken = std::string(toets) == "up" ? 1 : -1;
        std::vector<std::pair<int, std::string>> t;
        for (int k = 1; k <= 105; ++k)
            t.push_back({k, toets});
        // Pairs must stay in sample order, since toetsen_op writes each delay relative to the key
        // before it.
        t.push_back({106, "esc"});
        std::vector<spoorrij> rijen = draai(toetsen_op(t));
        // One count per key until the limit: sample 50 expects 50 or -50, while samples 102 to 105
        // all expect 102 or -102.
        for (int k = 1; k <= 105; ++k)
            ASSERT_EQ(rij(rijen, k).setsnelheid, teken * std::min(k, 102)) << toets << " sample " << k;
        // Esc brakes to a standstill, and then the two closing waits.
        EXPECT_EQ(rijen.back().snelheid, 0);
        EXPECT_EQ(rijen.back().setsnelheid, 0);
    }
}

TEST(SnelheidContinu, UpsDuringStartUpGiveProportionalPlusIntegral)
{
    // All ten keys fall inside the twenty waiting samples, so the set speed is already 10 when
    // regulation starts.
    std::vector<std::pair<int, std::string>> t;
    for (int k = 1; k <= 10; ++k)
        t.push_back({k, "up"});
    t.push_back({30, "esc"});
    std::vector<spoorrij> rijen = draai(toetsen_op(t));
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(rij(rijen, k).out, 0) << "sample " << k;
        EXPECT_EQ(rij(rijen, k).positie, 512u) << "sample " << k;
    }
    EXPECT_EQ(rij(rijen, 10).setsnelheid, 10);
    EXPECT_EQ(rij(rijen, 20).state, 2);
    // Each sample adds a tenth of the error to the integral, so an antenna that has not yet moved
    // gets one count more per sample.
    EXPECT_EQ(rij(rijen, 21).out, 11);  // error 10: 10 + 1.0
    EXPECT_EQ(rij(rijen, 22).out, 12);  // still at rest: 10 + 2.0
}

TEST(SnelheidContinu, EscInTheFirstSampleEndsAfterSample41)
{
    std::vector<spoorrij> rijen = draai("esc");
    ASSERT_EQ(rijen.size(), 41u);
    EXPECT_EQ(rij(rijen, 1).key, "27");
    // state as it stands at the end of each sample
    for (int k = 1; k <= 41; ++k) {
        // A row holds the state after its sample, so row 20 shows 2 although sample 21 is the
        // first to run in it. That makes 10 + 10 waiting samples, one regulating and 10 + 10
        // closing: 41.
        int verwacht = k < 10 ? 0 : k < 20 ? 1
                                : k == 20  ? 2
                                : k < 31   ? 3
                                           : 4;
        EXPECT_EQ(rij(rijen, k).state, verwacht) << "sample " << k;
        EXPECT_EQ(rij(rijen, k).positie, 512u);
        EXPECT_EQ(rij(rijen, k).t_us, (k - 1) * 50000);
    }
}

// The states of a quiet loop: regulating from sample 21, the standby entered
// at sample 120, states 3 and 4 until 140, then idling in state 4.
void verwacht_standby(const std::vector<spoorrij>& rijen, int tot)
{
    for (int k = 1; k <= tot; ++k) {
        int verwacht = k < 10 ? 0 : k < 20 ? 1
                                : k < 120  ? 2
                                : k < 130  ? 3
                                           : 4;
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(rij(rijen, k).state, verwacht) << "sample " << k;
    }
}

TEST(SnelheidContinu, QuietLoopFallsIntoStandbyAndEscEndsItAtOnce)
{
    // Sample 145 is armed at 144 * 50 = 7200 ms, after the closing waits are over, so no further
    // samples follow the Esc.
    std::vector<spoorrij> rijen = draai(toetsen_op({{145, "esc"}}));
    ASSERT_EQ(rijen.size(), 145u);
    verwacht_standby(rijen, 145);
    for (const spoorrij& r : rijen)
        EXPECT_EQ(r.positie, 512u);
}

TEST(SnelheidContinu, UpWakesTheStandbyThroughState1)
{
    std::vector<spoorrij> rijen = draai(toetsen_op({{150, "up"}, {170, "esc"}}));
    verwacht_standby(rijen, 150);
    EXPECT_EQ(rij(rijen, 149).setsnelheid, 0);
    EXPECT_EQ(rij(rijen, 150).setsnelheid, 1);  // the line moves at once
    // Waking skips state 0 and waits ten samples in state 1 only.
    for (int k = 151; k <= 160; ++k)
        EXPECT_EQ(rij(rijen, k).state, 1) << "sample " << k;
    EXPECT_EQ(rij(rijen, 161).state, 2);
    // Sample 162 regulates again, the integral from 0: 1 + 0.1.
    EXPECT_EQ(rij(rijen, 162).state, 2);
    EXPECT_EQ(rij(rijen, 162).out, 1);
    // Row 161 already shows state 2, but the sample itself ran in state 1 and so gave no output.
    EXPECT_EQ(rij(rijen, 161).out, 0);
}

TEST(SnelheidContinu, EscWhileTurningBrakesToZeroThenTwentySamples)
{
    std::vector<std::pair<int, std::string>> t;
    for (int k = 1; k <= 10; ++k)
        t.push_back({k, "up"});
    t.push_back({100, "esc"});
    uint16_t eind = 0;
    std::vector<spoorrij> rijen = draai(toetsen_op(t), 512, &eind);
    EXPECT_EQ(rij(rijen, 99).snelheid, 10);
    EXPECT_EQ(rij(rijen, 99).setsnelheid, 10);
    EXPECT_EQ(rij(rijen, 100).setsnelheid, 0);  // in the sample of the Esc
    // Finds the first row from the Esc on that has left state 2; rij throws past the last row, so
    // a loop that never leaves it cannot hang the search.
    int k3 = 100;
    while (rij(rijen, k3).state == 2)
        ++k3;
    EXPECT_EQ(rij(rijen, k3).state, 3);
    EXPECT_EQ(rij(rijen, k3).snelheid, 0);
    int eerste_stil = 100;
    while (rij(rijen, eerste_stil).snelheid != 0)
        ++eerste_stil;
    // Regulation must end in the very sample in which the speed first reads 0, neither earlier nor
    // later.
    EXPECT_EQ(eerste_stil, k3);
    // Ten samples in state 3 and ten in state 4 follow k3.
    EXPECT_EQ(static_cast<int>(rijen.size()), k3 + 20);
    EXPECT_EQ(rijen.back().snelheid, 0);
    EXPECT_EQ(eind, rijen.back().positie);
}

}  // namespace
