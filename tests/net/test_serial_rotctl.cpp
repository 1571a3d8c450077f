// SPDX-License-Identifier: GPL-2.0-or-later
// Hamlib's serial rotator backends against the program's pseudo-terminal, in
// the Regel mode of a headless real-time run: rotctl sets a position, reads
// it back while the antenna moves, sees it arrive and stops it; the trace
// shows the same.  Once more with Hamlib's own rotctld on the line and its
// network client in front, the chain of a tracker such as Gpredict.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "tests/core/spoor.h"
#include "tests/net/programma.h"

namespace {

// A heading of the loop as a protocol reports it and rotctl prints it: whole
// degrees or tenths.
std::string gelezen(unsigned positie, bool tienden)
{
    double graden = positie * (360.0 / 4096.0);
    double w = tienden ? std::lround(graden * 10.0) / 10.0 : static_cast<double>(std::lround(graden));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", std::fmod(w, 360.0));
    return buf;
}

// 55 degrees: 626 counts from every protocol, from 45 (512).  (Much less and
// the drive's output is too small to start it.)
constexpr unsigned doel = 626;

// Sets 55 degrees through `client` (rotctl's model and port), reads it back
// until it arrives and has stayed a second, and stops.  The run must be in
// Regel or about to be: the set is repeated until the antenna moves.
void zet_lees_stop(const std::string& prog, const std::string& client, std::set<std::string>& lezingen)
{
    auto start = std::chrono::steady_clock::now();
    auto voorbij = [&](int s) { return std::chrono::steady_clock::now() - start > std::chrono::seconds(s); };
    std::string uit;
    double az = 45.0;
    while (az <= 45.0 && !voorbij(6)) {
        ASSERT_EQ(rotctl(prog, client + " P 55 0 p", uit), 0) << uit;
        az = std::atof(uit.c_str());
    }
    ASSERT_GT(az, 45.0) << "the antenna never moved";
    bool onderweg = false;
    auto aan = std::chrono::steady_clock::time_point::max();
    while (!voorbij(12) && std::chrono::steady_clock::now() - aan < std::chrono::seconds(1)) {
        ASSERT_EQ(rotctl(prog, client + " p", uit), 0) << uit;
        size_t nl = uit.find('\n');
        ASSERT_NE(nl, std::string::npos) << uit;
        EXPECT_EQ(uit.substr(nl + 1), "0.00\n");
        std::string w = uit.substr(0, nl);
        lezingen.insert(w);
        az = std::atof(w.c_str());
        onderweg = onderweg || (az > 45.0 && az < 55.0);
        if (w == "55.00" && aan == std::chrono::steady_clock::time_point::max())
            aan = std::chrono::steady_clock::now();
        if (aan != std::chrono::steady_clock::time_point::max()) {
            EXPECT_EQ(w, "55.00") << "it did not stay";
        }
    }
    EXPECT_TRUE(onderweg) << "never saw the antenna on its way";
    ASSERT_NE(aan, std::chrono::steady_clock::time_point::max()) << "never saw the antenna arrive";
    EXPECT_EQ(rotctl(prog, client + " S", uit), 0) << uit;
    // Still there after the stop; the readings also give the loop the
    // samples to take it (a stop has no reply in every protocol).
    for (int k = 0; k < 2; k++) {
        EXPECT_EQ(rotctl(prog, client + " p", uit), 0) << uit;
        EXPECT_EQ(uit, "55.00\n0.00\n");
    }
}

// The program with its serial line of `protocol` (on `link` when given) in
// Regel (or in `modus`) from 0.1 s on, until it is told to stop.
programma start(const std::string& protocol, const std::string& link, const std::string& spoorpad,
                const std::string& uitpad, std::string& pty, char modus = '3')
{
    std::vector<std::string> args = {"--serial", protocol, "--trace", spoorpad, "--keys",
                                     std::string("+100 ") + modus + " +30000 esc +1000 5"};
    if (!link.empty()) {
        args.push_back("--serial-link");
        args.push_back(link);
    }
    programma p = programma_start(args, uitpad);
    pty = programma_regel(p, "serial " + protocol + " on ", 10);
    return p;
}

// Whether the run reported a fault of the line.  The sets sent before the
// loop starts are not taken, and said so where the protocol has no error
// reply: that is no fault.
bool fout_gemeld(std::string fout)
{
    const std::string niet_genomen = "ignored a command that the mode does not take (reported once)";
    for (size_t k; (k = fout.find(niet_genomen)) != std::string::npos;)
        fout.erase(k, niet_genomen.size());
    return fout.find("reported once") != std::string::npos;
}

// Ends the run as Ctrl+C does and checks what it left: no fault of the line
// reported, the link gone, and a trace with the one set point from the line,
// reached and held by the stop; every heading read is one the loop had.
void einde(programma& p, const std::string& spoorpad, const std::string& link, bool tienden,
           const std::set<std::string>& lezingen)
{
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    EXPECT_FALSE(fout_gemeld(p.fout)) << p.fout;
    EXPECT_EQ(p.fout.find("again every second"), std::string::npos) << p.fout;
    if (!link.empty()) {
        EXPECT_NE(access(link.c_str(), F_OK), 0) << "the link is left behind";
    }
    std::vector<spoorrij> rijen = spoor_lees(lees_bestand(spoorpad));
    ASSERT_FALSE(rijen.empty());
    std::set<std::string> posities = {"45.00"};
    bool gezet = false;
    const spoorrij* laatste = nullptr;
    for (const spoorrij& rij : rijen) {
        if (rij.loop != "regeling_continu")
            continue;
        posities.insert(gelezen(rij.positie, tienden));
        if (!rij.key.empty()) {
            EXPECT_EQ(rij.key, "S:" + std::to_string(doel)) << "sample " << rij.sample;
            gezet = true;
            laatste = &rij;
        }
        EXPECT_EQ(rij.setpositie, gezet ? doel : 512u) << "sample " << rij.sample;
    }
    ASSERT_NE(laatste, nullptr);
    EXPECT_EQ(laatste->positie, doel) << "the stop came before the antenna arrived";
    EXPECT_EQ(rijen.back().positie, doel);
    for (const std::string& az : lezingen) {
        EXPECT_TRUE(posities.count(az)) << az << " is no heading of the loop";
    }
    if (!::testing::Test::HasFailure())
        std::remove(spoorpad.c_str());
}

struct model {
    int nummer;
    const char* protocol;
    bool tienden;  // the protocol reports tenths of a degree
};

void PrintTo(const model& m, std::ostream* os)
{
    *os << m.nummer << " " << m.protocol;
}

class SerialRotctlEchteTijd : public ::testing::TestWithParam<model> {};

TEST_P(SerialRotctlEchteTijd, SetsAPositionInRegelWatchesItArriveAndStops)
{
    const model& m = GetParam();
    std::string prog = zoek_programma("rotctl");
    if (prog.empty())
        GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
    std::string spoorpad = kladpad("serial-rotctl.csv");
    std::string uitpad = kladpad("serial-rotctl.out");
    std::string pty;
    programma p = start(m.protocol, "", spoorpad, uitpad, pty);
    ASSERT_GT(p.pid, 0);
    ASSERT_EQ(pty.rfind("/dev/pts/", 0), 0u) << p.fout;

    std::set<std::string> lezingen;
    zet_lees_stop(prog, "-m " + std::to_string(m.nummer) + " -r " + pty, lezingen);
    einde(p, spoorpad, "", m.tienden, lezingen);
    std::remove(uitpad.c_str());
}

INSTANTIATE_TEST_SUITE_P(Modellen, SerialRotctlEchteTijd,
                         ::testing::Values(model{601, "gs232a", false}, model{609, "gs232a", false},
                                           model{603, "gs232b", false}, model{611, "gs232b", false},
                                           model{202, "easycomm2", true}, model{901, "rot2prog", true},
                                           model{204, "easycomm3", true}, model{902, "rot1prog", false}));

// The heading that `client` reads; NAN when it reads none.
double lees_az(const std::string& prog, const std::string& client)
{
    std::string uit;
    if (rotctl(prog, client + " p", uit) != 0)
        return NAN;
    return std::atof(uit.c_str());
}

// A run of one protocol in one mode with rotctl's model of it in front
// (`client`), skipped without rotctl.  Its end (as Ctrl+C) checks that no
// fault of the line was reported and gives the trace's rows of a loop.
class SerialRotctlModusEchteTijd : public ::testing::Test {
protected:
    void begin(const char* protocol, int model, char modus)
    {
        prog = zoek_programma("rotctl");
        if (prog.empty())
            GTEST_SKIP() << "rotctl (Debian package libhamlib-utils) is not installed";
        spoorpad = kladpad("serial-rotctl-modus.csv");
        uitpad = kladpad("serial-rotctl-modus.out");
        std::string pty;
        p = start(protocol, "", spoorpad, uitpad, pty, modus);
        ASSERT_GT(p.pid, 0);
        client = "-m " + std::to_string(model) + " -r " + pty;
    }

    void TearDown() override
    {
        if (p.pid > 0) {
            kill(p.pid, SIGKILL);
            programma_einde(p, 10);
        }
        std::remove(spoorpad.c_str());
        std::remove(uitpad.c_str());
    }

    std::vector<spoorrij> einde(const char* loop)
    {
        kill(p.pid, SIGTERM);
        EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
        p.pid = -1;
        EXPECT_FALSE(fout_gemeld(p.fout)) << p.fout;
        std::vector<spoorrij> rijen;
        for (const spoorrij& rij : spoor_lees(lees_bestand(spoorpad)))
            if (rij.loop == loop)
                rijen.push_back(rij);
        return rijen;
    }

    bool voorbij(int seconden) const
    {
        return std::chrono::steady_clock::now() - start_t > std::chrono::seconds(seconden);
    }

    std::string prog, spoorpad, uitpad, client, uit;
    programma p;
    std::chrono::steady_clock::time_point start_t = std::chrono::steady_clock::now();
};

TEST_F(SerialRotctlModusEchteTijd, EasyComm3TurnsTheAntennaInContinuAtTheSpeedOfM)
{
    begin("easycomm3", 204, '2');
    if (IsSkipped() || HasFatalFailure())
        return;
    // Repeated until the loop runs and the antenna moves from 45 degrees.
    double az = 45.0;
    while (std::fabs(az - 45.0) < 2.0 && !voorbij(8)) {
        ASSERT_EQ(rotctl(prog, client + " M 16 50", uit), 0) << uit;
        az = lees_az(prog, client);
        poll(nullptr, 0, 200);
    }
    EXPECT_GT(az, 47.0) << "the antenna did not turn right";
    const double later = lees_az(prog, client);
    EXPECT_GT(later, az) << "the antenna stopped by itself";
    EXPECT_EQ(rotctl(prog, client + " S", uit), 0) << uit;
    poll(nullptr, 0, 300);
    std::vector<spoorrij> rijen = einde("regeling_snelheid_continu");
    // The set speed of M 16 50 (rotctld's "M:51"), then the stop's standstill.
    std::set<std::string> keys;
    for (const spoorrij& rij : rijen)
        if (!rij.key.empty())
            keys.insert(rij.key);
    EXPECT_TRUE(keys.count("S:51")) << ::testing::PrintToString(keys);
    ASSERT_FALSE(rijen.empty());
    EXPECT_EQ(rijen.back().setsnelheid, 0);
}

TEST_F(SerialRotctlModusEchteTijd, Rot1ProgSets200DegreesAndReadsItBack)
{
    begin("rot1prog", 902, '3');
    if (IsSkipped() || HasFatalFailure())
        return;
    double az = 45.0;
    while (az <= 45.0 && !voorbij(6)) {
        ASSERT_EQ(rotctl(prog, client + " P 200 0", uit), 0) << uit;
        az = lees_az(prog, client);
    }
    while (az != 200.0 && !voorbij(25))
        az = lees_az(prog, client);
    EXPECT_EQ(az, 200.0) << "never read 200 degrees back";
    ASSERT_EQ(rotctl(prog, client + " p", uit), 0) << uit;
    EXPECT_EQ(uit, "200.00\n0.00\n");
    std::vector<spoorrij> rijen = einde("regeling_continu");
    ASSERT_FALSE(rijen.empty());
    // 200 degrees: 2276 counts (200.04), set and reached.
    EXPECT_EQ(rijen.back().setpositie, 2276u);
    EXPECT_EQ(rijen.back().positie, 2276u);
}

// A free loopback port for Hamlib's rotctld.
uint16_t vrije_poort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    close(fd);
    return ntohs(sa.sin_port);
}

bool luistert(uint16_t poort)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(poort);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ja = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(fd);
    return ja;
}

TEST(SerialRotctldEchteTijd, HamlibsServerOnTheLineWithItsNetworkClientInFront)
{
    std::string prog = zoek_programma("rotctl");
    std::string server = zoek_programma("rotctld");
    if (prog.empty() || server.empty())
        GTEST_SKIP() << "rotctl and rotctld (Debian package libhamlib-utils) are not installed";
    std::string spoorpad = kladpad("serial-rotctld.csv");
    std::string uitpad = kladpad("serial-rotctld.out");
    std::string link = kladpad("serial-rotctld-link");
    std::string pty;
    programma p = start("gs232b", link, spoorpad, uitpad, pty);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(pty.find(" (link " + link + ")"), std::string::npos) << p.fout;

    uint16_t poort = vrije_poort();
    std::string poort_tekst = std::to_string(poort);
    pid_t hamlib = fork();
    if (hamlib == 0) {
        int niets = open("/dev/null", O_RDWR);
        dup2(niets, 0);
        dup2(niets, 1);
        dup2(niets, 2);
        execl(server.c_str(), server.c_str(), "-m", "611", "-r", link.c_str(), "-T", "127.0.0.1", "-t",
              poort_tekst.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(hamlib, 0);
    auto eind = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!luistert(poort) && std::chrono::steady_clock::now() < eind)
        poll(nullptr, 0, 20);
    EXPECT_TRUE(luistert(poort)) << "rotctld did not start";

    std::set<std::string> lezingen;
    zet_lees_stop(prog, "-m 2 -r 127.0.0.1:" + poort_tekst, lezingen);
    kill(hamlib, SIGTERM);
    waitpid(hamlib, nullptr, 0);
    einde(p, spoorpad, link, false, lezingen);
    std::remove(uitpad.c_str());
}

}  // namespace
