// SPDX-License-Identifier: GPL-2.0-or-later
// Set points from the network in the two continuous loops, on the virtual
// clock: a client's lines are in the socket before the loop starts, so the
// first sample's keyboard step takes them.  A network change must act and
// draw exactly as the key that makes the same change.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/lusrun.h"
#include "tests/net/setpunt_neem.h"

namespace {

// One run of the Regel (`regel`) or the Continu loop from `start`.
lusrun draai(bool regel, const char* keys, const std::string& regels, uint16_t start = 512)
{
    return lus_met_servers(regel, keys, regels, start);
}

TEST(RotctldLussen, RegelSetPositionActsAndDrawsAsAKey)
{
    // 54.932 degrees is 625 counts: what Alt+Right makes of 512.
    lusrun toets = draai(true, "alt+right +3000 esc", "");
    lusrun net = draai(true, "+3000 esc", "P 54.932 0\n");
    zelfde_run(toets, net);
    EXPECT_EQ(toets.rijen[0].key, "0:157");
    EXPECT_EQ(net.rijen[0].key, "P:625");
    EXPECT_EQ(net.rijen[1].key, "");
    EXPECT_EQ(net.rijen[0].setpositie, 625u);
    EXPECT_EQ(net.eind, 625);
    EXPECT_EQ(net.net_antwoord, "RPRT 0\n");
}

TEST(RotctldLussen, RegelOneChangePerSampleTheKeyFirst)
{
    // A key and a request in the same sample: the key's change now, the
    // request's in the next sample.
    lusrun r = draai(true, "alt+right +4000 esc", "P 90 0\n");
    EXPECT_EQ(r.rijen[0].key, "0:157");
    EXPECT_EQ(r.rijen[0].setpositie, 625u);
    EXPECT_EQ(r.rijen[1].key, "P:1024");
    EXPECT_EQ(r.rijen[1].setpositie, 1024u);
    EXPECT_EQ(r.eind, 1024);

    // Several requests before a sample: the newest counts, once.
    lusrun k = draai(true, "+2000 esc", "P 10 0\nP 20 0\nK\n");
    EXPECT_EQ(k.rijen[0].key, "P:0");
    EXPECT_EQ(k.rijen[0].setpositie, 0u);
    EXPECT_EQ(k.rijen[1].key, "");
    EXPECT_EQ(k.eind, 0);
    EXPECT_EQ(k.net_antwoord, "RPRT 0\nRPRT 0\nRPRT 0\n");

    // S holds the antenna where it is: no change, nothing drawn.
    lusrun stil = draai(true, "+2000 esc", "");
    lusrun s = draai(true, "+2000 esc", "S\n");
    zelfde_run(stil, s);
    EXPECT_EQ(s.rijen[0].key, "P:512");
}

TEST(RotctldLussen, ContinuSetSpeedActsAndDrawsAsAKey)
{
    // M 16 1: one hundredth of 102, rounded: 1, what one Up makes of 0.
    lusrun toets = draai(false, "up +2000 esc", "");
    lusrun net = draai(false, "+2000 esc", "M 16 1\n");
    zelfde_run(toets, net);
    EXPECT_EQ(toets.rijen[0].key, "0:72");
    EXPECT_EQ(net.rijen[0].key, "M:1");
    EXPECT_EQ(net.rijen[0].setsnelheid, 1);
    EXPECT_EQ(net.net_antwoord, "RPRT 0\n");

    lusrun links = draai(false, "+3000 esc", "M 8 100\n");
    EXPECT_EQ(links.rijen[0].key, "M:-102");
    EXPECT_EQ(links.rijen[0].setsnelheid, -102);
    EXPECT_LT(links.rijen[59].snelheid, -50);
    EXPECT_EQ(links.rijen.back().snelheid, 0);
    EXPECT_EQ(links.rijen.back().setsnelheid, 0);

    // Position commands are not for this mode.
    lusrun p = draai(false, "+1000 esc", "P 90 0\nK\nS\n");
    EXPECT_EQ(p.net_antwoord, "RPRT -11\nRPRT -11\nRPRT 0\n");
    EXPECT_EQ(p.rijen[0].key, "M:0");
}

}  // namespace
