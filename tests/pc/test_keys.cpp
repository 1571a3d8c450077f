// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/console.h"
#include "pc/keys.h"

namespace {

// The type-ahead buffer of the bare machine (no run connected: nothing waits).
struct Toetsen : ::testing::Test {
    void SetUp() override { toetsen_leeg(); }
    void TearDown() override { toetsen_leeg(); }
};

TEST_F(Toetsen, KbhitLeavesTheKeyAndGetchHandsOutExtendedKeysInTwo)
{
    toets_in_buffer('a', 0);
    toets_in_buffer(0, 157);  // Alt+Right
    toets_in_buffer(27, 0);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(toetsen_aantal(), 2);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(toetsen_aantal(), 1);  // the pair was one entry
    EXPECT_TRUE(kbhit());            // the scan code is still to come
    EXPECT_EQ(getch(), 157);
    EXPECT_EQ(getch(), 27);
}

TEST_F(Toetsen, TheBufferHoldsFifteenKeysAndDropsTheRest)
{
    for (int i = 0; i < 17; i++) {
        bool genomen = toets_in_buffer(static_cast<uint8_t>('a' + i), 0);
        EXPECT_EQ(genomen, i < 15) << i;
    }
    for (int i = 0; i < 15; i++) EXPECT_EQ(getch(), 'a' + i);
    EXPECT_EQ(toetsen_aantal(), 0);
    // After reading, there is room again.
    EXPECT_TRUE(toets_in_buffer('z', 0));
    EXPECT_EQ(getch(), 'z');
}

}  // namespace
