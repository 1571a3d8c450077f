// SPDX-License-Identifier: GPL-2.0-or-later
// --stats: which intervals are control samples, when a sample's lateness is
// measured and what it is, the nearest-rank percentiles.
#include <gtest/gtest.h>
#include <cstdint>

#include "pc/bios.h"
#include "pc/console.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/statistiek.h"
#include "tests/support/harness.h"

namespace {

void wacht_op_vlag()
{
    do
        wacht_op_interval();
    while (!(peekb(0x40, 0xA0) & 0x80));
}

// The virtual clock moved on without any runtime call, as if the program
// worked that long between the end of one sample and the start of the next.
void werk_us(int64_t us) { harness_klok_zet(runtime_nu() + us); }

TEST(Statistiek, LatenessIsMeasuredOnlyForASampleDueAtTheEndOfTheOneBefore)
{
    harness_start("+999999");
    harness_interval(50000);  // the first sample: nothing before it
    wacht_op_vlag();
    werk_us(123);
    harness_interval(50000);  // armed 123 us after the end of the one before: measured
    wacht_op_vlag();
    harness_interval(50000);  // at once: measured, 0
    wacht_op_vlag();
    werk_us(40);
    kbhit();  // a key poll in between: no schedule
    harness_interval(50000);
    harness_interval_stop();  // cut short, never seen elapsed: no schedule
    harness_interval(50000);
    wacht_op_vlag();
    harness_interval((uint32_t(15) << 16) | 16960);  // the Scan dwell: 32 bits, no sample
    wacht_op_vlag();
    werk_us(7);
    harness_interval(50000);  // after a 32-bit interval: no schedule
    wacht_op_vlag();
    harness_interval(0);  // a dwell of 0 s: 16 bits, but no sample
    wacht_op_vlag();
    werk_us(9000);
    harness_interval(20000);  // due at the end of the empty dwell: measured, 9000
    wacht_op_vlag();
    werk_us(500);
    harness_interval_stop();  // the loop's cancel before the arm changes nothing
    harness_interval(20000);  // measured, 500

    statistiek_cijfers c = statistiek_nu(runtime_nu());
    EXPECT_EQ(c.samples, 8u);
    EXPECT_EQ(c.gemeten, 4u);
    EXPECT_EQ(c.max_us, 9000);
    EXPECT_EQ(c.mediaan_us, 123);  // of 0, 123, 500, 9000
    EXPECT_TRUE(c.virtueel);
    harness_stop();
}

TEST(Statistiek, PercentilesAreNearestRanks)
{
    struct geval {
        std::vector<int64_t> laat;
        int64_t mediaan, p99, max;
    };
    std::vector<int64_t> honderd, duizend;
    for (int k = 100; k >= 1; k--) honderd.push_back(k);
    for (int k = 1; k <= 1000; k++) duizend.push_back(k == 1000 ? 70000 : k % 10);
    const geval gevallen[] = {
        {{}, 0, 0, 0},
        {{5}, 5, 5, 5},
        {{3, 1, 2}, 2, 3, 3},
        {{0, 0, 0, 400}, 0, 400, 400},
        {honderd, 50, 99, 100},
        {duizend, 5, 9, 70000},  // 99 zeros, then a hundred of each of 1 to 9
    };
    for (const geval& g : gevallen) {
        statistiek_begin(false);
        for (int64_t l : g.laat) statistiek_sample(l);
        statistiek_sample(-1);  // a sample without a schedule counts, but not its lateness
        statistiek_cijfers c = statistiek_nu(0);
        EXPECT_EQ(c.samples, g.laat.size() + 1);
        EXPECT_EQ(c.gemeten, g.laat.size());
        EXPECT_EQ(c.mediaan_us, g.mediaan) << g.laat.size();
        EXPECT_EQ(c.p99_us, g.p99) << g.laat.size();
        EXPECT_EQ(c.max_us, g.max) << g.laat.size();
    }
}

TEST(Statistiek, WhatWasNotMeasuredIsNotAvailableRatherThanZero)
{
    statistiek_cijfers c;
    c.samples = 1;
    c.klok_s = 0.1;
    EXPECT_EQ(statistiek_tekst(c),
              "quintara: stats: 1 control samples in 0.100 s of the real clock\n"
              "quintara: stats: lateness of sample starts: n/a (no sample with a schedule)\n"
              "quintara: stats: CPU 0.000 s in 0.000 s wall time (n/a of one core)\n");
    c.gemeten = 1;
    c.mediaan_us = c.p99_us = c.max_us = 7;
    c.cpu_s = 0.5;
    c.wand_s = 2.0;
    EXPECT_EQ(statistiek_tekst(c),
              "quintara: stats: 1 control samples in 0.100 s of the real clock\n"
              "quintara: stats: lateness of sample starts: median 7 us, 99th percentile 7 us, max 7 us "
              "(1 measured)\n"
              "quintara: stats: CPU 0.500 s in 2.000 s wall time (25.0 % of one core)\n");
}

}  // namespace
