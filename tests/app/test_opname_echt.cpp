// SPDX-License-Identifier: GPL-2.0-or-later
// --record on the real clock: a Gpredict pass sent through the rotator
// server of a --realtime run, set positions over EasyComm III and Rot1Prog,
// a run cut by SIGKILL and one ended by SIGTERM, each replayed headless on
// the virtual clock.  The trace of the replay is the run's in
// every column but the time (up to the cut for the killed run).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/script.h"
#include "tests/net/programma.h"
#include "tests/support/map.h"

namespace {

// The rows of a trace without their time, whole lines only (a run killed
// may leave half a line).
std::vector<std::string> rijen_zonder_tijd(const std::string& tekst)
{
    std::vector<std::string> uit;
    size_t begin = tekst.find('\n');  // after the header
    while (begin != std::string::npos && begin + 1 < tekst.size()) {
        const size_t eind = tekst.find('\n', begin + 1);
        if (eind == std::string::npos) break;
        const std::string r = tekst.substr(begin + 1, eind - begin - 1);
        uit.push_back(r.substr(r.find(',') + 1));
        begin = eind;
    }
    return uit;
}

// The t_us of row k (1 for the first after the header).
int64_t rij_tijd(const std::string& tekst, size_t k)
{
    size_t begin = tekst.find('\n');
    for (size_t i = 1; i < k; i++) begin = tekst.find('\n', begin + 1);
    return std::stoll(tekst.substr(begin + 1));
}

class OpnameEchteTijd : public MetMap {
protected:
    std::string klad(const char* naam) const { return (map / naam).string(); }

    // The program headless on the virtual clock playing `opname`: its trace.
    std::string speel_af(const std::string& opname) const
    {
        const std::string spoor = klad("replay.csv");
        const std::string cmd = std::string("'") + QUINTARA_BIN + "' --headless --keys-file '" + opname +
                                "' --trace '" + spoor + "' > /dev/null 2>&1";
        EXPECT_NE(std::system(cmd.c_str()), -1);
        return lees_bestand(spoor);
    }
};

void wacht_ms(int ms)
{
    poll(nullptr, 0, ms);
}

size_t regels(const std::string& pad)
{
    const std::string tekst = lees_bestand(pad);
    return static_cast<size_t>(std::count(tekst.begin(), tekst.end(), '\n'));
}

// Until `klaar` holds, looking every 10 ms, for 30 s at most.
template <class F>
void wacht_tot(F klaar)
{
    for (int k = 0; k < 3000 && !klaar(); k++) wacht_ms(10);
}

TEST_F(OpnameEchteTijd, AGpredictPassThroughTheServerReplaysTheSameTrace)
{
    std::vector<std::string> regels;
    {
        std::istringstream in(lees_bestand(std::string(QUINTARA_SRC) + "/tests/net/gpredict-pass-c.txt"));
        std::string r;
        while (std::getline(in, r))
            if (!r.empty() && r[0] != '#') regels.push_back(r);
    }
    ASSERT_GT(regels.size(), 900u);
    const std::string spoor = klad("pass.csv"), opname = klad("pass.keys"), uit = klad("pass.out");
    programma p = programma_start({"--trace", spoor, "--record", opname, "--keys", "3 +7000 esc +3000 5"}, uit);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    int fd = verbind(p.poort);
    ASSERT_GE(fd, 0);
    // A line every few milliseconds, each reply read: the loop takes one
    // request in some samples, none or the newest of several in others.
    for (const std::string& r : regels) {
        if (r == "q") break;  // the pass's last line closes the connection
        const std::string regel = r + "\n";
        ASSERT_EQ(send(fd, regel.data(), regel.size(), MSG_NOSIGNAL), static_cast<ssize_t>(regel.size()));
        pollfd pf{fd, POLLIN, 0};
        ASSERT_GT(poll(&pf, 1, 5000), 0);
        char buf[256];
        ASSERT_GT(recv(fd, buf, sizeof buf, 0), 0);
        wacht_ms(3);
    }
    close(fd);
    ASSERT_EQ(programma_einde(p, 20), 0) << p.fout;

    const std::string run = lees_bestand(spoor);
    const std::vector<std::string> verwacht = rijen_zonder_tijd(run);
    size_t genomen = 0;
    for (const std::string& r : verwacht) genomen += r.find(",P:") != std::string::npos;
    EXPECT_GT(genomen, 30u) << "the loop took too few of the pass's set positions";
    EXPECT_EQ(rijen_zonder_tijd(speel_af(opname)), verwacht);
}

TEST_F(OpnameEchteTijd, SetPositionsFromTheNewSerialLinesReplayAsSerialTokens)
{
    // 55 and then 120.5 degrees (Rot1Prog: whole degrees + 360, 120).
    const struct {
        const char* protocol;
        std::string eerste, tweede;
        const char* tokens[2];
    } gevallen[] = {
        {"easycomm3", "AZ55.0 EL0.0\n", "AZ120.5 EL0.0\n", {"serial:az:55\n", "serial:az:120.5\n"}},
        {"rot1prog", std::string("W4150\0\0\0\0\0\0/ ", 13), std::string("W4800\0\0\0\0\0\0/ ", 13), {"serial:az:55\n", "serial:az:120\n"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.protocol);
        const std::string spoor = klad("serial.csv"), opname = klad("serial.keys"), uit = klad("serial.out");
        programma p = programma_start({"--serial", g.protocol, "--trace", spoor, "--record", opname, "--keys",
                                       "3 +3500 esc +6000 5"},
                                      uit);
        ASSERT_GT(p.pid, 0);
        const std::string pty = programma_regel(p, std::string("serial ") + g.protocol + " on ", 10);
        ASSERT_FALSE(pty.empty()) << p.fout;
        const int fd = open(pty.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        // Once Regel regulates, one set position and then another.  The loop
        // still reads keys for a while after Esc: 5 comes late enough to be
        // the menu's.
        wacht_ms(1000);
        ASSERT_EQ(write(fd, g.eerste.data(), g.eerste.size()), static_cast<ssize_t>(g.eerste.size()));
        wacht_ms(1000);
        ASSERT_EQ(write(fd, g.tweede.data(), g.tweede.size()), static_cast<ssize_t>(g.tweede.size()));
        EXPECT_EQ(programma_einde(p, 20), 0) << p.fout;
        close(fd);
        const std::string tekst = lees_bestand(opname);
        for (const char* token : g.tokens) EXPECT_NE(tekst.find(token), std::string::npos) << token << " in\n"
                                                                                           << tekst;
        const std::vector<std::string> gezien = rijen_zonder_tijd(lees_bestand(spoor));
        EXPECT_GT(gezien.size(), 40u);
        EXPECT_EQ(rijen_zonder_tijd(speel_af(opname)), gezien);
    }
}

TEST_F(OpnameEchteTijd, ARecordingCutBySigkillReplaysUpToTheCut)
{
    const std::string spoor = klad("cut.csv"), opname = klad("cut.keys"), uit = klad("cut.out");
    programma p = programma_start({"--trace", spoor, "--record", opname, "--keys",
                                   "3 +1000 alt+right +1500 right +700 left left +1200 alt+left +900 alt+up "
                                   "+1300 alt+down +60000 esc +3000 5"},
                                  uit);
    ASSERT_GT(p.pid, 0);
    // Until the recording holds the eight steps (the last at 6.6 s).
    wacht_tot([&] { return regels(opname) >= 8; });
    kill(p.pid, SIGKILL);
    EXPECT_EQ(programma_einde(p, 5), 128 + SIGKILL);

    // The recording reads as a script of whole steps.
    const std::string tekst = lees_bestand(opname);
    toetsscript script;
    std::string fout;
    ASSERT_TRUE(lees_script(tekst, script, fout)) << fout;
    ASSERT_FALSE(tekst.empty());
    EXPECT_EQ(tekst.back(), '\n');
    EXPECT_GE(script.stappen.size(), 8u) << tekst;

    // Up to its last step, the replay is the cut run.
    const std::string run = lees_bestand(spoor);
    const std::vector<std::string> gezien = rijen_zonder_tijd(run);
    const std::string replay = speel_af(opname);
    const std::vector<std::string> terug = rijen_zonder_tijd(replay);
    size_t n = 0;
    while (n < gezien.size() && n < terug.size() && rij_tijd(replay, n + 1) <= script.eind_us) n++;
    EXPECT_GT(n, 60u) << "too little of the run to compare";
    for (size_t k = 0; k < n; k++) ASSERT_EQ(terug[k], gezien[k]) << "row " << k + 1;
}

TEST_F(OpnameEchteTijd, ASigkillBeforeTheFirstLinesLeavesTheOldFileAndNoTemporaryOne)
{
    const std::string spoor = klad("t.csv"), opname = klad("r.keys"), uit = klad("uit");
    std::ofstream(opname) << "old\n";
    programma p = programma_start({"--trace", spoor, "--record", opname, "--screenshot", klad("s.png"), "--keys",
                                   "3 +500 alt+right +60000 esc +3000 5"},
                                  uit);
    ASSERT_GT(p.pid, 0);
    // The trace's first rows are out: the recording's new file is open.
    wacht_tot([&] { return regels(spoor) >= 2; });
    kill(p.pid, SIGKILL);
    EXPECT_EQ(programma_einde(p, 5), 128 + SIGKILL);
    EXPECT_EQ(lees_bestand(opname), "old\n");
    for (const auto& e : std::filesystem::directory_iterator(map))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path() << " left behind";
}

TEST_F(OpnameEchteTijd, ARunEndedBySigtermEndsInQuitAndReplaysWhole)
{
    const std::string spoor = klad("term.csv"), opname = klad("term.keys"), uit = klad("term.out");
    programma p = programma_start(
        {"--trace", spoor, "--record", opname, "--keys", "3 +1000 alt+right +700 right +60000 esc"}, uit);
    ASSERT_GT(p.pid, 0);
    // Past the last key (1.7 s) and 40 rows.
    wacht_tot([&] { return regels(spoor) > 50; });
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 5), 128 + SIGTERM);
    const std::string tekst = lees_bestand(opname);
    ASSERT_GE(tekst.size(), 5u);
    EXPECT_EQ(tekst.substr(tekst.size() - 5), "quit\n") << tekst;
    const std::vector<std::string> gezien = rijen_zonder_tijd(lees_bestand(spoor));
    EXPECT_GT(gezien.size(), 40u);
    EXPECT_EQ(rijen_zonder_tijd(speel_af(opname)), gezien);
}

}  // namespace
