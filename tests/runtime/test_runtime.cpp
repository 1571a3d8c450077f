// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "pc/console.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "tests/support/harness.h"

namespace {

// The loop's turn: the named wait, then the plain read of the flag byte.
bool vlag_gezet()
{
    wacht_op_interval();
    return (peekb(0x40, 0xA0) & 0x80) != 0;
}

TEST(VirtueleKlok, AnIdleMainLoopReachesTheKeyOnTimeAndNeverReadsItEarly)
{
    harness_start("+1455 x");
    EXPECT_EQ(harness_klok_us(), 0);
    int polls = 0;
    while (!kbhit()) {
        EXPECT_LT(harness_klok_us(), 1455000);
        polls++;
    }
    EXPECT_EQ(polls, 0);  // the wait jumps to the key
    EXPECT_EQ(harness_klok_us(), 1455000);
    EXPECT_EQ(getch(), 'x');
    harness_stop();

    // getch waits the same way.
    harness_start("+700 y");
    EXPECT_EQ(getch(), 'y');
    EXPECT_EQ(harness_klok_us(), 700000);
    harness_stop();
}

TEST(VirtueleKlok, APacedLoopSeesTheKeyInTheFirstSampleAtOrAfterItsTime)
{
    // A control loop at 50 ms: the flag polls stop at the key's time, but the
    // loop reads the key only at the start of the next sample, 1450 ms.
    harness_start("+1430 x");
    std::vector<int64_t> polls;
    int64_t gelezen_op = -1;
    for (int sample = 0; sample < 40 && gelezen_op < 0; sample++) {
        harness_interval_stop();
        harness_interval(50000);
        if (kbhit()) {
            EXPECT_EQ(getch(), 'x');
            gelezen_op = harness_klok_us();
        }
        do polls.push_back(harness_klok_us());
        while (!vlag_gezet());
        polls.push_back(harness_klok_us());
    }
    EXPECT_EQ(gelezen_op, 1450000);
    // No poll jumped over the key's time: one of them stopped right on it.
    EXPECT_NE(std::find(polls.begin(), polls.end(), 1430000), polls.end());
    for (size_t i = 1; i < polls.size(); i++) {
        if (polls[i - 1] < 1430000) {
            EXPECT_LE(polls[i], 1430000);
        }
    }
    harness_stop();
}

// Reading emulated memory never waits, pumps or ends the run: the flag byte
// changes only in the named wait, and the script's quit ends the run there.
TEST(VirtueleKlok, TheFlagByteIsAPlainReadAndOnlyTheNamedWaitWaits)
{
    harness_start("+70 quit");
    harness_interval(50000);
    const int64_t t0 = harness_klok_us();
    for (int k = 0; k < 1000; k++) {
        EXPECT_EQ(peekb(0x40, 0xA0) & 0x80, 0);
        EXPECT_EQ(peek(0x40, 0xA0) & 0x80, 0);
    }
    EXPECT_EQ(harness_klok_us(), t0);
    wacht_op_interval();
    EXPECT_EQ(harness_klok_us(), t0 + 50000);
    EXPECT_EQ(peekb(0x40, 0xA0) & 0x80, 0x80);
    harness_interval(50000);
    EXPECT_EQ(peekb(0x40, 0xA0) & 0x80, 0);
    try {
        wacht_op_interval();
        ADD_FAILURE() << "the quit step did not end the run in the wait";
    } catch (const runtime_einde& e) {
        EXPECT_EQ(e.code, 0);
        EXPECT_EQ(harness_klok_us(), 70000);
    }
    harness_stop();
}

TEST(VirtueleKlok, EventWaitTimesAreExact)
{
    harness_start();
    int64_t t0 = harness_klok_us();
    harness_interval((uint32_t(15) << 16) | 16960);  // 15 * 65536 + 16960 = 1000000
    while (!vlag_gezet()) {
    }
    EXPECT_EQ(harness_klok_us() - t0, 1000000);

    t0 = harness_klok_us();
    harness_interval(50000);
    while (!vlag_gezet()) {
    }
    EXPECT_EQ(harness_klok_us() - t0, 50000);
    EXPECT_TRUE(vlag_gezet());  // stays set after the interval

    t0 = harness_klok_us();
    harness_interval(0);  // elapses at once
    EXPECT_TRUE(vlag_gezet());
    EXPECT_EQ(harness_klok_us(), t0);
    harness_stop();
}

TEST(VirtueleKlok, AFlagPollStopsAtAScriptedKeyDuringALongWait)
{
    // Esc during a ten-second dwell is seen at its own time.
    harness_start("+300 esc");
    harness_interval((uint32_t(152) << 16) | 38528);  // 10 000 000 us
    bool esc = false;
    while (!esc && !vlag_gezet()) {
        if (kbhit() && getch() == 27) esc = true;
    }
    harness_interval_stop();
    EXPECT_TRUE(esc);
    EXPECT_EQ(harness_klok_us(), 300000);
    harness_stop();
}

TEST(VirtueleKlok, FlagBitSevenIsClearWhileTheIntervalRuns)
{
    harness_start("+20 a");
    harness_interval(50000);
    EXPECT_FALSE(vlag_gezet());  // stopped at the key, 20 ms in
    EXPECT_EQ(harness_klok_us(), 20000);
    harness_interval_stop();
    EXPECT_TRUE(kbhit());  // cancelled: nothing runs, the key is there
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(harness_klok_us(), 20000);
    harness_stop();
}

// A getch after the script ran out: the reason the run ended with code 3.
std::string einde_na_het_script()
{
    try {
        getch();
        ADD_FAILURE() << "getch returned after the script ran out";
    } catch (const runtime_einde& e) {
        EXPECT_EQ(e.code, 3);
        return e.reden;
    }
    return "";
}

TEST(VirtueleKlok, AScriptThatRanOutGivesTheProgramSixtySeconds)
{
    harness_start("+100 x");
    EXPECT_EQ(getch(), 'x');
    const std::string reden = einde_na_het_script();
    EXPECT_NE(reden.find("60 s"), std::string::npos) << reden;
    EXPECT_EQ(harness_klok_us(), 60100000);
    harness_stop();

    // A control loop that never stops ends the same way, right on time.
    harness_start("+250");
    try {
        for (;;) {
            harness_interval_stop();
            harness_interval(50000);
            kbhit();
            while (!vlag_gezet()) {
            }
        }
    } catch (const runtime_einde& e) {
        EXPECT_EQ(e.code, 3);
    }
    EXPECT_EQ(harness_klok_us(), 60250000);
    harness_stop();
}

TEST(VirtueleKlok, AnIdlePauseOfAnyLengthIsOneWait)
{
    // A hundred pauses of eleven days: the key comes at its time, and once
    // the script ran out the program has its 60 s, with no overflow.
    std::string tekst;
    for (int k = 0; k < 100; k++) tekst += "+1000000000 ";
    harness_start((tekst + "x").c_str());
    int polls = 0;
    while (!kbhit()) polls++;
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(harness_klok_us(), INT64_C(100000000000000));
    EXPECT_EQ(getch(), 'x');
    const std::string reden = einde_na_het_script();
    EXPECT_NE(reden.find("virtual clock at 100000060000 ms"), std::string::npos) << reden;
    harness_stop();
}

TEST(Bios, ParallelPortTableAndOtherAddresses)
{
    harness_start();
    harness_lpt(0x378, 0x278, 0, 0x3BC);
    EXPECT_EQ(peek(0x40, 8), 0x378);
    EXPECT_EQ(peek(0x40, 10), 0x278);
    EXPECT_EQ(peek(0x40, 12), 0);
    EXPECT_EQ(peek(0x40, 14), 0x3BC);
    EXPECT_EQ(peekb(0x40, 8), 0x78);
    EXPECT_EQ(peekb(0x40, 9), 0x03);
    EXPECT_EQ(peek(0x0000, 0x408), 0x378);  // same linear address
    auto biosvar = MK_FP<uint16_t>(0x40, 8);
    EXPECT_EQ(biosvar[1], 0x278);
    EXPECT_EQ(peek(0x40, 16), 0);
    EXPECT_EQ(peek(0xB800, 0), 0);
    harness_stop();
}

TEST(Bios, OtherInterruptsReportCarry)
{
    harness_start();
    REGPACK r{};
    r.r_ax = 0x8600;  // another function of int 0x15
    intr(0x15, &r);
    EXPECT_EQ(r.r_flags & 1, 1);
    r = REGPACK{};
    r.r_ax = 0x8300;
    r.r_es = 0x40;
    r.r_bx = 0xA0;
    r.r_dx = 1000;
    intr(0x15, &r);
    EXPECT_EQ(r.r_flags & 1, 0);
    while (!vlag_gezet()) {
    }
    EXPECT_EQ(harness_klok_us(), 1000);
    harness_stop();
}

}  // namespace
