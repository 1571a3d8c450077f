// SPDX-License-Identifier: GPL-2.0-or-later
// Gpredict's passes replayed byte for byte against a run with --elevation
// (Max El 90) and --elevation=180, each line read back with a single recv
// as Gpredict reads it: every set position of both axes is taken, and the
// elevation its read-back gives follows the antenna's, one the loop had.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/programma.h"

namespace {

constexpr double res12 = 360.0 / 4096.0;

std::string vraag(int fd, const std::string& regel)
{
    const std::string uit = regel + "\n";
    if (send(fd, uit.data(), uit.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(uit.size())) return "?";
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return "?";
    char buf[128];
    const ssize_t n = recv(fd, buf, sizeof buf, 0);
    return n < 0 ? "?" : std::string(buf, static_cast<size_t>(n));
}

struct pas {
    const char* bestand;
    const char* optie;
};

class ElevatieGpredict : public ::testing::TestWithParam<pas> {};

TEST_P(ElevatieGpredict, EveryPairTakenAndTheElevationReadBackFollows)
{
    std::vector<std::string> regels;
    {
        std::istringstream in(lees_bestand(std::string(QUINTARA_SRC) + "/tests/net/" + GetParam().bestand));
        for (std::string r; std::getline(in, r);)
            if (!r.empty() && r[0] != '#' && r != "q") regels.push_back(r);
    }
    const std::string spoorpad = kladpad("el-gpredict.csv"), uitpad = kladpad("el-gpredict.out");
    programma p = programma_start({GetParam().optie, "--trace", spoorpad, "--keys", "3 +8000 esc +2000 5"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;
    int fd = verbind(p.poort);
    ASSERT_GE(fd, 0);
    // Until Regel runs a set position is "not available"; the pass's own
    // first one, repeated, waits for it.
    std::string a;
    for (int k = 0; k < 1000 && (a = vraag(fd, regels[1])) == "RPRT -11\n"; k++) poll(nullptr, 0, 5);
    ASSERT_EQ(a, "RPRT 0\n") << "the Regel mode did not start";
    // Until its start-up waits are over the antenna stands still.
    for (int k = 0; k < 1000 && (a = vraag(fd, "p")) == "45.00\n0.00\n"; k++) poll(nullptr, 0, 5);
    ASSERT_NE(a, "45.00\n0.00\n") << "the antenna did not start to move";
    std::set<std::string> gelezen;
    double hoogste = 0.0;
    for (const std::string& r : regels) {
        a = vraag(fd, r);
        poll(nullptr, 0, 2);
        if (r[0] == 'P' || r == "S") {
            ASSERT_EQ(a, "RPRT 0\n") << r;
            continue;
        }
        // Azimuth and elevation, two decimals and a point each.
        const size_t nl = a.find('\n');
        ASSERT_NE(nl, std::string::npos) << a;
        const std::string el = a.substr(nl + 1, a.size() - nl - 2);
        ASSERT_TRUE(a.back() == '\n' && el.size() >= 4 && el[el.size() - 3] == '.') << a;
        gelezen.insert(el);
        hoogste = std::max(hoogste, std::atof(el.c_str()));
    }
    close(fd);
    EXPECT_EQ(programma_einde(p, 30), 0) << p.fout;
    EXPECT_GT(hoogste, 5.0) << "the elevation read back never rose";
    EXPECT_GT(gelezen.size(), 5u);
    // Every elevation read back is one the loop had.
    std::set<std::string> gehad = {"0.00"};
    std::istringstream spoor(lees_bestand(spoorpad));
    std::string rij;
    std::getline(spoor, rij);
    ASSERT_NE(rij.find(",el_positie,"), std::string::npos) << rij;
    while (std::getline(spoor, rij)) {
        std::vector<std::string> kol;
        std::istringstream k(rij);
        for (std::string w; std::getline(k, w, ',');) kol.push_back(w);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", std::stoi(kol.at(10)) * res12);
        gehad.insert(buf);
    }
    for (const std::string& el : gelezen) EXPECT_TRUE(gehad.count(el)) << el << " is no elevation of the loop";
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

INSTANTIATE_TEST_SUITE_P(Passen, ElevatieGpredict,
                         ::testing::Values(pas{"gpredict-pass-c.txt", "--elevation"},
                                           pas{"gpredict-pass-de.txt", "--elevation=180"}));

}  // namespace
