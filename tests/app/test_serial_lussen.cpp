// SPDX-License-Identifier: GPL-2.0-or-later
// Set points from the serial line in the two continuous loops, on the virtual
// clock: a client's command is in the pseudo-terminal before the loop
// starts, so the first sample takes it.  A serial set point acts and draws
// exactly as the rotctld one that asks for the same, and with both servers
// on, they feed the one mailbox.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/lusrun.h"

namespace {

// One run of the Regel (`regel`) or the Continu loop, with `serieel` written
// on a line of `protocol` and `net` sent to the rotctld server.
lusrun draai(bool regel, const char* keys, int8_t protocol, const std::string& serieel,
             const std::string& net = "")
{
    return lus_met_servers(regel, keys, net, 512, protocol, serieel);
}

TEST(SerieelLussen, RegelSetPositionActsAndDrawsAsTheNetworkOne)
{
    // 55 degrees: 626 counts, from every protocol.
    lusrun net = draai(true, "+3000 esc", serieel_gs232a, "", "P 55 0\n");
    EXPECT_EQ(net.rijen[0].key, "P:626");
    const struct {
        int8_t protocol;
        std::string opdracht;
        const char* antwoord;
    } gevallen[] = {
        {serieel_gs232a, "W055 000\rC2\r", "+0045+0000\r\n"},
        {serieel_gs232b, "W055 000\r\r", ""},
        {serieel_easycomm2, "AZ55.0 EL0.0\n", ""},
        {serieel_rot2prog,
         "W4150\x0a"
         "3600\x0a/ ",
         ""},
        {serieel_easycomm3, "AZ55.0 EL0.0\n", ""},
        {serieel_rot1prog, std::string("W4150\0\0\0\0\0\0/ ", 13), ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(serieel_naam(g.protocol));
        lusrun s = draai(true, "+3000 esc", g.protocol, g.opdracht);
        zelfde_run(net, s);
        EXPECT_EQ(s.rijen[0].key, "S:626");
        EXPECT_EQ(s.rijen[1].key, "");
        EXPECT_EQ(s.eind, 626);
        EXPECT_EQ(s.antwoord, g.antwoord);
    }
}

TEST(SerieelLussen, ContinuTurnActsAsTheNetworkMove)
{
    // X2 then R: half the largest set speed, as rotctld's M 16 50.
    lusrun net = draai(false, "+2000 esc", serieel_gs232b, "", "M 16 50\n");
    lusrun s = draai(false, "+2000 esc", serieel_gs232b, "X2\r\rR\r\r");
    zelfde_run(net, s);
    EXPECT_EQ(net.rijen[0].key, "M:51");
    EXPECT_EQ(s.rijen[0].key, "S:51");
    // EasyComm III's speed, as its clients send M 16 50.
    lusrun v = draai(false, "+2000 esc", serieel_easycomm3, "VR4900\n");
    zelfde_run(net, v);
    EXPECT_EQ(v.rijen[0].key, "S:51");
    // ML: the largest set speed to the left, as rotctld's M 8 100.
    lusrun net_links = draai(false, "+3000 esc", serieel_easycomm2, "", "M 8 100\n");
    lusrun links = draai(false, "+3000 esc", serieel_easycomm2, "ML\n");
    zelfde_run(net_links, links);
    EXPECT_EQ(links.rijen[0].key, "S:-102");
    // Positions are not for this mode: GS-232 says so, nothing changes.
    lusrun p = draai(false, "+1000 esc", serieel_gs232a, "W090 000\r");
    EXPECT_EQ(p.antwoord, "?>\r\n");
    EXPECT_EQ(p.rijen[0].key, "");
    // Rot1Prog has no error reply: nothing changes all the same.
    lusrun p1 = draai(false, "+1000 esc", serieel_rot1prog, std::string("W4500\0\0\0\0\0\0/ ", 13));
    EXPECT_EQ(p1.antwoord, "");
    EXPECT_EQ(p1.rijen[0].key, "");
}

TEST(SerieelLussen, BothServersFeedOneMailboxTheNewestWins)
{
    // The network's request is served first, the line's after it: one set
    // point in the first sample, the line's.
    lusrun r = draai(true, "+3000 esc", serieel_easycomm2, "AZ55\n", "P 90 0\n");
    EXPECT_EQ(r.net_antwoord, "RPRT 0\n");
    EXPECT_EQ(r.rijen[0].key, "S:626");
    EXPECT_EQ(r.rijen[1].key, "");
    EXPECT_EQ(r.eind, 626);
}

}  // namespace
