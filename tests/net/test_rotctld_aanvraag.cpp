// SPDX-License-Identifier: GPL-2.0-or-later
// Set-point requests from the network as the control loops take them.
#include <gtest/gtest.h>

#include <string>

#include "core/parm.h"
#include "tests/net/setpunt_neem.h"
#include "net/rotctld.h"

namespace {

// Sends rotctld lines to the text parser and takes the resulting requests from the set-point
// mailbox through the same helpers for position and speed. It checks rounding to counts, which
// request survives, the scaling of speeds and the heading reported back. Mailbox and mode outlive
// a single call and are shared by the tests, so a test that sends requests sets the mode first. A
// request can be taken once.
struct parm standaard(uint16_t aantalbits = 12, uint16_t periode = 50000)
{
    struct parm parm;
    vul_standaard(&parm);
    parm.aantalbits = aantalbits;
    parm.periode = periode;
    return parm;
}

// Passes one line, without its newline, to the parser. A request it makes stays in the mailbox
// after the return, so callers may ignore the reply and look at what can be taken.
std::string stuur(const char* regel)
{
    std::string antwoord;
    rotctld_tekstregel(regel, antwoord);
    return antwoord;
}

TEST(RotctldAanvraag, SetPositionIsTheNearestCount)
{
    struct parm p = standaard();
    // The field positie is the heading at the moment of taking. It decides the result for S and
    // \stop, which hold the antenna where it is (3000 and 17); K gives 0 from 3000.
    struct {
        const char* regel;
        uint16_t positie;
        uint16_t setpositie;
    } gevallen[] = {
        {"P 90 0", 3000, 1024},
        {"P 0 0", 3000, 0},
        {"P 360 0", 3000, 0},            // a full turn is 0
        {"P 359.99 0", 3000, 0},         // 4095.89 rounds to 4096
        {"P 359.9 0", 3000, 4095},       // 4094.86
        {"P 0.04 0", 3000, 0},           // 0.455
        {"P 0.044 0", 3000, 1},          // 0.5006
        {"P 54.932 0", 3000, 625},       // the read-out of 625 counts
        {"P 45 30", 3000, 512},          // elevation ignored
        {"P 180,25 45,00", 3000, 2051},  // a decimal comma: 2050.84, not 180 degrees
        {"S", 3000, 3000},
        {"\\stop", 17, 17},
        {"K", 3000, 0},
    };
    for (const auto& g : gevallen) {
        setpunt_modus(modus_regel);
        EXPECT_EQ(stuur(g.regel), "RPRT 0\n") << g.regel;
        // 12345 is no count of a 4096-count turn, so an output left unwritten fails the
        // comparison.
        uint16_t sp = 12345;
        ASSERT_TRUE(neem_setpositie(&p, g.positie, 4096, &sp)) << g.regel;
        EXPECT_EQ(sp, g.setpositie) << g.regel;
        EXPECT_FALSE(neem_setpositie(&p, g.positie, 4096, &sp)) << "taken twice: " << g.regel;
    }
    // 10 bits: 0.3515625 degrees a count.
    p = standaard(10);
    setpunt_modus(modus_regel);
    stuur("P 180 0");
    uint16_t sp = 0;
    ASSERT_TRUE(neem_setpositie(&p, 0, 1024, &sp));
    EXPECT_EQ(sp, 512);
    // 359.9 / 0.3515625 is 1023.72, which rounds to 1024, a full turn, and so to 0.
    stuur("P 359.9 0");
    ASSERT_TRUE(neem_setpositie(&p, 0, 1024, &sp));
    EXPECT_EQ(sp, 0);
    // 16 bits: the turn of 65536 counts is 0 in 16 bits.
    p = standaard(16);
    stuur("P 359.99 0");
    ASSERT_TRUE(neem_setpositie(&p, 0, 0, &sp));
    EXPECT_EQ(sp, 65534);  // 65534.18
    // Half a turn is 32768 counts, one more than an int16_t holds, so the count must stay
    // unsigned.
    stuur("P 180 0");
    ASSERT_TRUE(neem_setpositie(&p, 0, 0, &sp));
    EXPECT_EQ(sp, 32768);
}

TEST(RotctldAanvraag, NewestRequestWinsAndAModeChangeDropsThem)
{
    const struct parm p = standaard();
    uint16_t sp = 0;
    int16_t ss = 0;
    setpunt_modus(modus_regel);
    EXPECT_FALSE(neem_setpositie(&p, 100, 4096, &sp));
    stuur("P 10 0");
    stuur("K");
    stuur("P 90 0");
    stuur("P 451 0");  // refused: changes nothing
    // An elevation out of range refuses the whole line, although a valid elevation is ignored. The
    // replies are not looked at here: the 1024 counts of "P 90 0" taken below show that none of
    // the later lines replaced it.
    stuur("P 20 135");
    stuur("P abc 0");
    stuur("M 16 50");  // not in this mode
    ASSERT_TRUE(neem_setpositie(&p, 100, 4096, &sp));
    EXPECT_EQ(sp, 1024);
    EXPECT_FALSE(neem_setsnelheid(&p, &ss));

    stuur("P 90 0");
    // Leaving Regel and coming back must empty the mailbox, or the antenna would set off for an
    // old target.
    setpunt_modus(modus_menu);
    setpunt_modus(modus_regel);
    EXPECT_FALSE(neem_setpositie(&p, 100, 4096, &sp)) << "a request outlived its mode";

    setpunt_modus(modus_continu);
    stuur("M 16 10");
    // Replaces the 10 percent to the right with full speed to the left, hence -102.
    stuur("M 8 100");
    stuur("P 90 0");
    EXPECT_FALSE(neem_setpositie(&p, 100, 4096, &sp));
    ASSERT_TRUE(neem_setsnelheid(&p, &ss));
    EXPECT_EQ(ss, -102);
    EXPECT_FALSE(neem_setsnelheid(&p, &ss));
    setpunt_modus(modus_menu);
}

TEST(RotctldAanvraag, SetSpeedIsAShareOfWhatTheKeysReach)
{
    const struct parm p = standaard();
    // Shares of 102 counts a sample, rounded to the nearest: 99 percent is 100.98 and gives 101, 1
    // percent is 1.02 and gives 1. Left mirrors right with a minus sign.
    struct {
        const char* regel;
        int16_t setsnelheid;
    } gevallen[] = {
        {"M 16 100", 102},
        {"M 8 100", -102},
        {"M 16 50", 51},
        {"M 8 50", -51},
        {"M 16 1", 1},
        {"M 8 1", -1},
        {"M 16 99", 101},
        {"M 16 33", 34},  // 33.66
        {"S", 0},
    };
    for (const auto& g : gevallen) {
        setpunt_modus(modus_continu);
        EXPECT_EQ(stuur(g.regel), "RPRT 0\n") << g.regel;
        int16_t ss = 999;
        ASSERT_TRUE(neem_setsnelheid(&p, &ss)) << g.regel;
        EXPECT_EQ(ss, g.setsnelheid) << g.regel;
    }
    setpunt_modus(modus_menu);
}

TEST(RotctldAanvraag, LargestSetSpeedIsWhereUpStops)
{
    // The last count a sample below 30 rev/min, worked by hand: 30 rev/min
    // is periode x 2^bits / 2000000 counts a sample (102.4 at 12 bits and
    // 50000 us), and Up stops one below the next whole count.
    const uint16_t perioden[] = {1000, 20000, 50000, 65535};
    const struct {
        uint16_t bits;
        // One value for each entry of perioden, in the same order. Fractions are cut, not rounded:
        // 14 bits at 65535 us is 536.86 and gives 536, and 8 bits at 1000 us is 0.128 and gives 0.
        int16_t hoogste[4];
    } gevallen[] = {
        {8, {0, 2, 6, 8}},
        {10, {0, 10, 25, 33}},
        {12, {2, 40, 102, 134}},
        {14, {8, 163, 409, 536}},
        {16, {32, 655, 1638, 2147}},
    };
    for (const auto& g : gevallen)
        for (int k = 0; k < 4; k++) {
            const struct parm p = standaard(g.bits, perioden[k]);
            EXPECT_EQ(hoogste_setsnelheid(permin_van(p.periode, resolutie_van(p.aantalbits))), g.hoogste[k]) << g.bits << " bits, " << perioden[k] << " us";
        }
    // Ties the default settings to the 102 that the speed tests above build on.
    const struct parm p = standaard();
    EXPECT_EQ(hoogste_setsnelheid(permin_van(p.periode, resolutie_van(p.aantalbits))), 102);
}

TEST(RotctldAanvraag, TheHeadingFollowsTheLoops)
{
    const struct parm p = standaard();
    setpunt_modus(modus_scan);
    // Plays the loop's part by reporting a position and a speed. 2048 counts read back as 180.00,
    // and the negative speed as a move to the left. In scan the heading can be read while a set
    // position is refused with -11.
    setpunt_meld(2048, -3, resolutie_van(p.aantalbits));
    EXPECT_EQ(stuur("p"), "180.00\n0.00\n");
    EXPECT_EQ(stuur("s"), "MOVING MOVING_AZ MOVING_LEFT \n");
    EXPECT_EQ(stuur("P 10 0"), "RPRT -11\n");
    setpunt_meld(512, 0, resolutie_van(p.aantalbits));
    EXPECT_EQ(stuur("p"), "45.00\n0.00\n");
    setpunt_modus(modus_menu);
}

}  // namespace
