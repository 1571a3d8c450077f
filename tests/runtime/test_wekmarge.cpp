// SPDX-License-Identifier: GPL-2.0-or-later
// How long before a sample the wait ends: the third latest of the last 128
// wake-ups and 40 us more, so the odd stall of the machine does not make
// every sample spin for seconds after it, and three do.
#include <gtest/gtest.h>

#include "runtime/wekmarge.h"

namespace {

TEST(Wekmarge, FollowsTheLateWakeUpsButNotTheOddStall)
{
    wekmarge m;
    wekmarge_begin(&m);
    EXPECT_EQ(m.marge_us, 500);  // nothing known yet
    wekmarge_meet(&m, 60);
    EXPECT_EQ(m.marge_us, 100);
    for (int i = 0; i < 200; i++) wekmarge_meet(&m, 45 + i % 10);
    EXPECT_EQ(m.marge_us, 54 + 40);

    // Two stalls: left out.
    wekmarge_meet(&m, 3000);
    for (int i = 0; i < 30; i++) wekmarge_meet(&m, 50);
    wekmarge_meet(&m, 4000);
    EXPECT_EQ(m.marge_us, 54 + 40);
    // A third within the last 128: the machine is stalling, the margin is
    // the longest there is.
    wekmarge_meet(&m, 250);
    EXPECT_EQ(m.marge_us, 250 + 40);
    wekmarge_meet(&m, 5000);
    EXPECT_EQ(m.marge_us, wekmarge_max_us);
    // 128 quiet wake-ups later they are forgotten.
    for (int i = 0; i < wekmarge_aantal; i++) wekmarge_meet(&m, 30);
    EXPECT_EQ(m.marge_us, 30 + 40);
    for (int i = 0; i < wekmarge_aantal; i++) wekmarge_meet(&m, 0);
    EXPECT_EQ(m.marge_us, wekmarge_min_us);
}

}  // namespace
