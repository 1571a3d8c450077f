// SPDX-License-Identifier: GPL-2.0-or-later
// Hamlib's own network rotator client against the program: rotctl sets a
// position in the Regel mode of a headless real-time run, reads it back while
// the antenna moves, and sees it arrive; the trace shows the same.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/core/spoor.h"
#include "tests/net/programma.h"

namespace {

// The network rotator client against the server on `poort`.
int rotctl_net(const std::string& prog, uint16_t poort, const std::string& opdrachten, std::string& uit)
{
    return ::rotctl(prog, "-m 2 -r 127.0.0.1:" + std::to_string(poort) + " " + opdrachten, uit);
}

std::string graden(unsigned positie)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", positie * (360.0 / 4096.0));
    return buf;
}

TEST(RotctldRotctlEchteTijd, SetsAPositionInRegelAndWatchesItArrive)
{
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";

    std::string spoorpad = kladpad("rotctl.csv");
    std::string uitpad = kladpad("rotctl.out");
    // Regel from 0.1 s on; Esc at 6.1 s ends it, 5 at 9.1 s the program.
    programma p = programma_start({"--trace", spoorpad, "--keys", "+100 3 +6000 esc +3000 5"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;

    std::string uit;
    EXPECT_EQ(rotctl_net(prog, p.poort, "_", uit), 0);
    EXPECT_EQ(uit.rfind("Quintara DEMO Versie 1.1\n", 0), 0u) << uit;

    // The set position, as soon as the Regel mode takes one (before it:
    // "not available", exit status 2).
    auto start = std::chrono::steady_clock::now();
    int r = -1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
        r = rotctl_net(prog, p.poort, "P 90 0", uit);
        if (r == 0)
            break;
    }
    ASSERT_EQ(r, 0) << "rotctl could not set a position";

    // Read back until it arrives; 45 to 90 degrees take a few seconds.
    std::set<std::string> gelezen;
    bool onderweg = false;
    bool aan = false;
    while (!aan && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        ASSERT_EQ(rotctl_net(prog, p.poort, "p", uit), 0);
        size_t nl = uit.find('\n');
        ASSERT_NE(nl, std::string::npos) << uit;
        EXPECT_EQ(uit.substr(nl + 1), "0.00\n");
        double az = std::atof(uit.c_str());
        gelezen.insert(uit.substr(0, nl));
        onderweg = onderweg || (az > 45.0 && az < 90.0);
        aan = uit.substr(0, nl) == "90.00";
    }
    EXPECT_TRUE(onderweg) << "never saw the antenna on its way";
    EXPECT_TRUE(aan) << "never saw the antenna arrive";

    EXPECT_EQ(programma_einde(p, 20), 0) << p.fout;
    std::string banner = lees_bestand(uitpad);
    EXPECT_NE(banner.find("DEMO Versie 1.1"), std::string::npos) << banner;

    // The trace: one network set point, 1024 counts from then on; every
    // heading rotctl read is one the loop had.
    std::vector<spoorrij> rijen = spoor_lees(lees_bestand(spoorpad));
    int net = 0;
    bool gezet = false;
    std::set<std::string> posities;
    for (const spoorrij& rij : rijen) {
        if (rij.loop != "regeling_continu")
            continue;
        posities.insert(graden(rij.positie));
        if (rij.key == "P:1024") {
            net++;
            gezet = true;
        }
        EXPECT_EQ(rij.setpositie, gezet ? 1024u : 512u) << "sample " << rij.sample;
    }
    EXPECT_EQ(net, 1);
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rijen.back().positie, 1024u);
    for (const std::string& az : gelezen) {
        EXPECT_TRUE(posities.count(az) || az == "45.00") << az << " is no heading of the loop";
    }
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

TEST(RotctldRotctlEchteTijd, InteractiveWriteWithACrThenASetPosAreBothAnswered)
{
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";

    std::string spoorpad = kladpad("rotctl-w.csv");
    std::string uitpad = kladpad("rotctl-w.out");
    programma p = programma_start({"--trace", spoorpad, "--keys", "+100 3"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    std::string uit;
    auto start = std::chrono::steady_clock::now();
    int r = -1;
    while (r != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
        r = rotctl_net(prog, p.poort, "S", uit);  // RPRT 0 once Regel runs
    ASSERT_EQ(r, 0) << "the Regel mode did not start";

    // Interactive: "w p" sends "p" and a CR, then "P 123.5 10" comes on the
    // same connection with its LF.  rotctl waits for each reply in turn.
    std::string cmd = "printf 'w p\\nP 123.5 10\\np\\n' | timeout 10 " + prog + " -m 2 -r 127.0.0.1:" +
                      std::to_string(p.poort) + " 2>&1";
    FILE* f = popen(cmd.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buf[256];
    size_t n;
    uit.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        uit.append(buf, n);
    const int status = pclose(f);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << uit;
    // The raw reply to "p": the heading and the elevation.
    const size_t antwoord = uit.find("Reply: ");
    ASSERT_NE(antwoord, std::string::npos) << uit;
    EXPECT_NE(uit.find("0.00", antwoord), std::string::npos) << uit;
    EXPECT_EQ(uit.find("error"), std::string::npos) << uit;

    // The loop has taken the set position once the antenna moves off its
    // start at 45 degrees; then the end.
    start = std::chrono::steady_clock::now();
    do {
        ASSERT_EQ(rotctl_net(prog, p.poort, "p", uit), 0) << uit;
    } while (uit == "45.00\n0.00\n" && std::chrono::steady_clock::now() - start < std::chrono::seconds(3));
    EXPECT_NE(uit, "45.00\n0.00\n") << "the antenna never moved";
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    // The set position reached the loop: 123.5 degrees are 1405 counts.
    int net = 0;
    for (const spoorrij& rij : spoor_lees(lees_bestand(spoorpad)))
        net += rij.key == "P:1405";
    EXPECT_EQ(net, 1) << uit;
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

}  // namespace
