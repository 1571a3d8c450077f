// SPDX-License-Identifier: GPL-2.0-or-later
// A tracking pass of Gpredict replayed byte for byte against the program:
// the lines it sent in one pass of the ISS, recorded in the C locale and in
// a German one ("P 241,22 18,45"), each read back as Gpredict reads it, with
// a single recv.  Gpredict takes any reply but "RPRT 0" to P, or one that
// starts with "RPRT" to p, as an error and disengages after five, so every
// reply is checked; the trace shows which set points the Regel loop took.
// The lines follow one another as fast as the replies come: nothing waits
// for time, and no figure depends on how fast the machine is.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/core/spoor.h"
#include "tests/net/programma.h"

namespace {

constexpr double res12 = 360.0 / 4096.0;

std::vector<std::string> opname(const char* naam)
{
    std::vector<std::string> regels;
    std::istringstream in(lees_bestand(std::string(QUINTARA_SRC) + "/tests/net/" + naam));
    std::string r;
    while (std::getline(in, r))
        if (!r.empty() && r[0] != '#')
            regels.push_back(r);
    return regels;
}

// One line out, and what a single recv of up to 128 bytes brings, as
// Gpredict reads it ("" when the peer closed, "?" after 5 s without a reply).
std::string vraag(int fd, const std::string& regel)
{
    std::string uit = regel + "\n";
    if (send(fd, uit.data(), uit.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(uit.size()))
        return "?";
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0)
        return "?";
    char buf[128];
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    return n < 0 ? "?" : std::string(buf, static_cast<size_t>(n));
}

// The count of a set position "P AZ EL", the azimuth with a point or a
// comma: the nearest of 4096, a full turn being 0.
unsigned telling(const std::string& regel)
{
    std::string az = regel.substr(2, regel.find(' ', 2) - 2);
    for (char& c : az)
        if (c == ',')
            c = '.';
    long n = std::lround(std::stod(az) / res12);
    return static_cast<unsigned>(n % 4096);
}

// What the loop may take from a request, in the order they were sent: a
// count, or -1 for S (the heading the antenna has in that sample).
struct sessie {
    std::vector<long> aanvragen;
    std::vector<std::string> gelezen;  // headings the p replies gave
};

void speel(uint16_t poort, const std::vector<std::string>& regels, sessie& s)
{
    int fd = verbind(poort);
    ASSERT_GE(fd, 0);
    for (const std::string& r : regels) {
        const std::string antwoord = vraag(fd, r);
        if (r == "q") {
            EXPECT_EQ(antwoord, "") << "q must close without a reply";
            continue;
        }
        if (r[0] == 'P' || r == "S") {
            ASSERT_EQ(antwoord, "RPRT 0\n") << r;
            s.aanvragen.push_back(r == "S" ? -1 : static_cast<long>(telling(r)));
            continue;
        }
        ASSERT_EQ(r, "p");
        // Two lines, azimuth and elevation, with two decimals and a point.
        size_t nl = antwoord.find('\n');
        ASSERT_NE(nl, std::string::npos) << antwoord;
        ASSERT_EQ(antwoord.substr(nl + 1), "0.00\n") << antwoord;
        const std::string az = antwoord.substr(0, nl);
        ASSERT_TRUE(az.size() >= 4 && az[az.size() - 3] == '.') << antwoord;
        s.gelezen.push_back(az);
    }
    close(fd);
}

std::string graden(unsigned positie)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", positie * res12);
    return buf;
}

TEST(RotctldGpredictEchteTijd, APassInTheCAndACommaLocaleGetsEveryReplyRightInOneRecv)
{
    const std::vector<std::string> c = opname("gpredict-pass-c.txt");
    const std::vector<std::string> de = opname("gpredict-pass-de.txt");
    ASSERT_GT(c.size(), 900u);
    ASSERT_GT(de.size(), 800u);
    // The German recording is what it says: every set position with commas.
    for (const std::string& r : de)
        if (r[0] == 'P') {
            ASSERT_EQ(r.find('.'), std::string::npos) << r;
            ASSERT_NE(r.find(','), std::string::npos) << r;
        }

    std::string spoorpad = kladpad("gpredict.csv");
    std::string uitpad = kladpad("gpredict.out");
    // Ten seconds of Regel: the pass and the coasting after its S take about
    // 3 s on an idle machine; the rest is room for a loaded one, where the
    // pass's round trips are slower.
    programma p = programma_start({"--trace", spoorpad, "--keys", "3 +10000 esc +3000 5"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;

    // Until the Regel mode runs, a set position is "not available"; until
    // its start-up waits are over, the antenna stands still.  Wait for both
    // with the pass's own first set position, which the pass repeats, so
    // that the pass meets a loop that regulates.
    sessie s;
    {
        int fd = verbind(p.poort);
        ASSERT_GE(fd, 0);
        std::string a;
        auto wacht_even = [fd] {
            pollfd niets{fd, POLLIN, 0};
            poll(&niets, 1, 5);
        };
        for (int k = 0; k < 1000 && (a = vraag(fd, c[1])) == "RPRT -11\n"; k++)
            wacht_even();
        ASSERT_EQ(a, "RPRT 0\n") << "the Regel mode did not start";
        s.aanvragen.push_back(telling(c[1]));
        for (int k = 0; k < 1000 && (a = vraag(fd, "p")) == "45.00\n0.00\n"; k++)
            wacht_even();
        ASSERT_NE(a, "45.00\n0.00\n") << "the antenna did not start to move";
        close(fd);
    }
    speel(p.poort, c, s);
    speel(p.poort, de, s);

    EXPECT_EQ(programma_einde(p, 20), 0) << p.fout;
    std::vector<spoorrij> rijen = spoor_lees(lees_bestand(spoorpad));
    ASSERT_FALSE(rijen.empty());

    // Every set point the loop took is one of the requests, in the order
    // they came (the newest of those waiting at a sample), the last one the
    // S of the German pass: the set position becomes the heading of that
    // sample.  The antenna coasts on and comes to rest near it; where
    // exactly depends on the phase of the samples the S fell between, so
    // only what no phase changes is checked: at rest with the drive output
    // inside the dead band (6 at 50 ms), which with Kpr = Kpl = 0.08 is an
    // error of at most 81 counts (81 * 0.08 = 6.48 rounds to 6, 82 to 7).
    size_t volgend = 0;
    const spoorrij* laatste = nullptr;
    std::set<std::string> posities = {graden(512)};
    for (const spoorrij& rij : rijen) {
        if (rij.loop != "regeling_continu")
            continue;
        posities.insert(graden(rij.positie));
        if (rij.key.rfind("P:", 0) != 0)
            continue;
        const long genomen = std::stol(rij.key.substr(2));
        while (volgend < s.aanvragen.size() && s.aanvragen[volgend] != genomen &&
               !(s.aanvragen[volgend] == -1 && genomen == static_cast<long>(rij.positie)))
            volgend++;
        ASSERT_LT(volgend, s.aanvragen.size()) << "sample " << rij.sample << " took " << rij.key
                                               << ", which no request asked for in that order";
        EXPECT_EQ(rij.setpositie, static_cast<unsigned>(genomen));
        laatste = &rij;
        volgend++;
    }
    ASSERT_NE(laatste, nullptr) << "the loop took no set point";
    EXPECT_EQ(laatste->key, "P:" + std::to_string(laatste->positie)) << "the last set point taken is not the S";
    EXPECT_EQ(rijen.back().setpositie, laatste->positie);
    const spoorrij* rust = nullptr;
    for (const spoorrij& rij : rijen)
        if (rij.loop == "regeling_continu" && rij.state == 2)
            rust = &rij;
    ASSERT_NE(rust, nullptr);
    EXPECT_EQ(rust->snelheid, 0) << "the antenna is still turning at the end of Regel";
    EXPECT_LE(std::abs(rust->out), 6) << "the drive output at rest is beyond the dead band";
    const int fout = static_cast<int>(rust->setpositie) - static_cast<int>(rust->positie);
    EXPECT_LE(std::abs(fout), 81) << "the antenna rests at " << rust->positie << ", too far from the heading of S "
                                  << rust->setpositie;
    EXPECT_EQ(rijen.back().snelheid, 0);
    // Every heading a p reply gave is one the loop had.
    for (const std::string& az : s.gelezen)
        EXPECT_TRUE(posities.count(az)) << az << " is no heading of the loop";
    size_t vragen = 0;
    for (const auto* opn : {&c, &de})
        for (const std::string& r : *opn)
            vragen += r == "p";
    EXPECT_EQ(s.gelezen.size(), vragen);
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

}  // namespace
