// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "pc/console.h"
#include "pc/keys.h"
#include "runtime/platform.h"
#include "tests/support/harness.h"

namespace {

struct Toetsen : ::testing::Test {
    void SetUp() override { harness_start(); }
    void TearDown() override { harness_stop(); }
};

TEST_F(Toetsen, KbhitLeavesTheKeyAndGetchHandsOutExtendedKeysInTwo)
{
    harness_toets('a');
    harness_toets(0, 157);  // Alt+Right
    harness_toets(27);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(toetsen_aantal(), 2);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(toetsen_aantal(), 1);  // the pair was one entry
    EXPECT_TRUE(kbhit());           // the scan code is still to come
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

TEST(ToetsenScript, ScriptKeysArriveAsCodesAndAFullBufferDropsThem)
{
    // Seventeen keys at the same moment: m and n find the buffer full.
    harness_start("up alt+left 5 a b c d e f g h i j k l m n");
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 155);
    EXPECT_EQ(getch(), '5');
    for (char c = 'a'; c <= 'l'; c++) EXPECT_EQ(getch(), c);
    EXPECT_EQ(toetsen_aantal(), 0);
    harness_stop();
}

}  // namespace
