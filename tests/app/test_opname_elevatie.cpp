// SPDX-License-Identifier: GPL-2.0-or-later
// --record of a run with --elevation on the real clock: a Gpredict pass of
// both axes through the rotator server and moves of the elevation in
// Continu, replayed headless on the virtual clock to the same trace in every
// column but the time; the recording names the option in its first line,
// and a replay without it is refused.  Once more from the serial line.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/net/programma.h"
#include "tests/support/map.h"

namespace {

// The rows of a trace without their time.
std::vector<std::string> rijen_zonder_tijd(const std::string& tekst)
{
    std::vector<std::string> uit;
    std::istringstream in(tekst);
    std::string r;
    std::getline(in, r);  // the header
    while (std::getline(in, r)) uit.push_back(r.substr(r.find(',') + 1));
    return uit;
}

class OpnameElevatie : public MetMap {
protected:
    std::string klad(const char* naam) const { return (map / naam).string(); }

    // The program headless on the virtual clock playing `opname` with
    // `optie`: its exit status, its trace in `spoor`, its stderr in `fout`.
    int speel_af(const std::string& opname, const std::string& optie, std::string& spoor, std::string& fout) const
    {
        const std::string pad = klad("replay.csv"), foutpad = klad("replay.err");
        std::remove(pad.c_str());
        const std::string cmd = std::string("'") + QUINTARA_BIN + "' --headless " + optie + " --keys-file '" +
                                opname + "' --trace '" + pad + "' > /dev/null 2>'" + foutpad + "'";
        const int status = std::system(cmd.c_str());
        spoor = lees_bestand(pad);
        fout = lees_bestand(foutpad);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// Sends `regel` and reads its reply.
void vraag(int fd, const std::string& regel)
{
    const std::string r = regel + "\n";
    ASSERT_EQ(send(fd, r.data(), r.size(), MSG_NOSIGNAL), static_cast<ssize_t>(r.size()));
    pollfd pf{fd, POLLIN, 0};
    ASSERT_GT(poll(&pf, 1, 5000), 0);
    char buf[256];
    ASSERT_GT(recv(fd, buf, sizeof buf, 0), 0);
}

TEST_F(OpnameElevatie, AServerRunOfBothAxesReplaysTheSameTrace)
{
    std::vector<std::string> regels;
    {
        std::istringstream in(lees_bestand(std::string(QUINTARA_SRC) + "/tests/net/gpredict-pass-c.txt"));
        std::string r;
        while (std::getline(in, r))
            if (!r.empty() && r[0] != '#' && r != "q") regels.push_back(r);
    }
    const std::string spoor = klad("pass.csv"), opname = klad("pass.keys"), uit = klad("pass.out");
    // Regel for the pass, then (once Regel has wound down) Continu for
    // moves of the elevation.
    programma p = programma_start(
        {"--elevation", "--trace", spoor, "--record", opname, "--keys", "3 +6000 esc +4000 2 +5000 esc +4000 5"}, uit);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    int fd = verbind(p.poort);
    ASSERT_GE(fd, 0);
    const auto start = std::chrono::steady_clock::now();
    auto na = [&](int ms) { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ms); };
    for (const std::string& r : regels) {
        if (na(5000)) break;
        vraag(fd, r);
        poll(nullptr, 0, 3);
    }
    while (!na(12000)) poll(nullptr, 0, 20);
    for (const char* r : {"M 2 60", "M 16 40", "M 4 30", "S", "M 2 100"}) {
        vraag(fd, r);
        poll(nullptr, 0, 300);
    }
    close(fd);
    ASSERT_EQ(programma_einde(p, 20), 0) << p.fout;

    const std::string run = lees_bestand(spoor);
    const std::string keys = lees_bestand(opname);
    EXPECT_EQ(keys.rfind("elevation:90\n", 0), 0u) << keys.substr(0, 80);
    EXPECT_NE(keys.find(" azel:"), std::string::npos);
    EXPECT_NE(keys.find(" el:move:60\n"), std::string::npos);
    // A stop in Continu: one of each axis, taken in the same sample.
    EXPECT_NE(keys.find(" az:stop\nel:stop\n"), std::string::npos) << keys.substr(keys.size() > 400 ? keys.size() - 400 : 0);
    std::string terug, fout;
    EXPECT_EQ(speel_af(opname, "--elevation", terug, fout), 0) << fout;
    EXPECT_EQ(terug.substr(0, terug.find('\n')), run.substr(0, run.find('\n')));
    EXPECT_EQ(rijen_zonder_tijd(terug), rijen_zonder_tijd(run));
    // Without the option, or with another stop, the replay is refused.
    for (const char* optie : {"", "--elevation=180"}) {
        EXPECT_EQ(speel_af(opname, optie, terug, fout), 2) << optie;
        EXPECT_NE(fout.find("the key script was recorded with --elevation=90: replay it with that option"),
                  std::string::npos)
            << optie << ": " << fout;
        EXPECT_EQ(terug, "") << optie;
    }
}

// From the serial line: EasyComm III's set of both axes and its moves of
// the elevation, recorded with the serial: prefix.
TEST_F(OpnameElevatie, ASerialRunOfBothAxesReplaysTheSameTrace)
{
    const std::string prog = zoek_programma("rotctl");
    if (prog.empty()) GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
    const std::string spoor = klad("serial.csv"), opname = klad("serial.keys"), uit = klad("serial.out");
    programma p = programma_start({"--elevation=180", "--serial", "easycomm3", "--trace", spoor, "--record", opname,
                                   "--keys", "3 +4000 esc +4000 2 +3000 esc +3000 5"},
                                  uit);
    ASSERT_GT(p.pid, 0);
    const std::string pty = programma_regel(p, "serial easycomm3 on ", 10);
    ASSERT_FALSE(pty.empty()) << p.fout;
    const std::string client = "-m 204 -r " + pty;
    const auto start = std::chrono::steady_clock::now();
    auto na = [&](int ms) { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ms); };
    std::string antwoord;
    // Regel takes the set from its start on; EasyComm has no error reply.
    while (!na(1500)) poll(nullptr, 0, 20);
    ASSERT_EQ(rotctl(prog, client + " P 100 150", antwoord), 0) << antwoord;
    while (!na(9500)) poll(nullptr, 0, 20);
    ASSERT_EQ(rotctl(prog, client + " M 2 50", antwoord), 0) << antwoord;
    poll(nullptr, 0, 400);
    ASSERT_EQ(rotctl(prog, client + " S", antwoord), 0) << antwoord;
    ASSERT_EQ(programma_einde(p, 30), 0) << p.fout;

    const std::string run = lees_bestand(spoor);
    const std::string keys = lees_bestand(opname);
    EXPECT_EQ(keys.rfind("elevation:180\n", 0), 0u) << keys;
    EXPECT_NE(keys.find(" serial:azel:100,150\n"), std::string::npos) << keys;
    EXPECT_NE(keys.find(" serial:el:move:"), std::string::npos) << keys;
    EXPECT_NE(keys.find("serial:az:stop\nserial:el:stop\n"), std::string::npos) << keys;
    std::string terug, fout;
    EXPECT_EQ(speel_af(opname, "--elevation=180", terug, fout), 0) << fout;
    EXPECT_EQ(rijen_zonder_tijd(terug), rijen_zonder_tijd(run));
}

}  // namespace
