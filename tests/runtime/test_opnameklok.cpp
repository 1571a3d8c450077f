// SPDX-License-Identifier: GPL-2.0-or-later
// The replay's clock that a recording follows: where each read of a run
// lands on the virtual clock, in a control sample, in a long wait and idle.
#include <gtest/gtest.h>

#include "runtime/opnameklok.h"

namespace {

TEST(Opnameklok, ReadsLandWhereTheReplaysClockWillStand)
{
    opnameklok k;
    // Idle: the run's own clock, to the millisecond on the real clock.
    EXPECT_EQ(opnameklok_lees(&k, 1234567, true), 1235000);
    // Two samples of 55555 us, late on the run's clock: each read is at
    // the sample's start on the replay's.
    opnameklok_start(&k, 55555, 1300000);
    EXPECT_EQ(opnameklok_lees(&k, 1300040, true), 1235000);
    opnameklok_wacht(&k);
    opnameklok_om(&k);
    opnameklok_start(&k, 55555, 1361000);
    EXPECT_EQ(opnameklok_lees(&k, 1361100, true), 1290555);
    opnameklok_wacht(&k);
    opnameklok_om(&k);
    // A dwell of 1 s: a read after a wait, as far into it as on the run's
    // clock, but never at or past its end.
    opnameklok_start(&k, 1000000, 1420000);
    opnameklok_wacht(&k);
    EXPECT_EQ(opnameklok_lees(&k, 1720000, true), 1346110 + 300000);
    EXPECT_EQ(opnameklok_lees(&k, 9000000, true), 1346110 + 1000000 - 1);
    opnameklok_stop(&k);
    // Idle again: never before what went before.
    EXPECT_EQ(opnameklok_lees(&k, 100, true), 2346109);
    EXPECT_EQ(opnameklok_lees(&k, 3000123, false), 3000123);
}

}  // namespace
