// SPDX-License-Identifier: GPL-2.0-or-later
// Soak: during a Regel run on the real clock, four clients send random and
// malformed lines, half lines, floods, and vanish mid-line, for a few
// seconds.  The program answers throughout, keeps its sample timing, and
// ends normally.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/spoor.h"
#include "net/rotctld_server.h"
#include "tests/net/programma.h"
#include "tests/net/rotctld_antwoorden.h"

namespace {

using klok = std::chrono::steady_clock;

bool stuur(int fd, const std::string& s)
{
    return send(fd, s.data(), s.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(s.size());
}

// Adds what comes within 100 ms to `buf`; false when the peer closed.
bool lees_bij(int fd, std::string& buf)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0)
        return true;
    char b[4096];
    ssize_t n = recv(fd, b, sizeof b, 0);
    if (n <= 0)
        return false;
    buf.append(b, static_cast<size_t>(n));
    return true;
}

// Reads until `teken` has come (true), the peer closed or 3 s passed.
bool lees_tot(int fd, const std::string& teken, std::string& buf)
{
    auto eind = klok::now() + std::chrono::seconds(3);
    while (klok::now() < eind) {
        if (buf.find(teken) != std::string::npos)
            return true;
        if (!lees_bij(fd, buf))
            return false;
    }
    return buf.find(teken) != std::string::npos;
}

const std::vector<std::regex>& vormen()
{
    static const std::vector<std::regex> v = rotctld_vormen(rotctld_elke_koers);
    return v;
}

// Reads until `n` whole replies of the known forms have come (true), or the
// peer closed, a reply of no form came or 3 s passed; the replies in *uit
// and what follows them in *rest.
bool lees_antwoorden(int fd, size_t n, std::vector<std::string>* uit, std::string* rest)
{
    std::string buf;
    auto eind = klok::now() + std::chrono::seconds(3);
    for (;;) {
        *uit = rotctld_antwoorden(buf, vormen(), rest);
        if (uit->size() >= n && rest->empty())
            return uit->size() == n;
        if (klok::now() >= eind || !lees_bij(fd, buf))
            return false;
    }
}

// A connection the server took: one that was refused because the server had
// not yet seen an earlier connection of this test go is tried again.
int verbind_toegelaten(uint16_t poort)
{
    auto eind = klok::now() + std::chrono::seconds(3);
    while (klok::now() < eind) {
        int fd = verbind(poort);
        if (fd < 0)
            return -1;
        std::string buf;
        if (stuur(fd, "_\n") && lees_tot(fd, "Quintara DEMO Versie 1.1\n", buf))
            return fd;
        close(fd);
        if (buf != "RPRT -11\n")
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

// Bytes as a C string literal would show them, for a failure's message.
std::string zichtbaar(const std::string& s)
{
    std::string uit;
    for (unsigned char c : s) {
        if (c == '\n') {
            uit += "\\n\n";
        } else if (c >= ' ' && c < 127 && c != '\\') {
            uit += static_cast<char>(c);
        } else {
            char b[5];
            std::snprintf(b, sizeof b, "\\x%02x", c);
            uit += b;
        }
    }
    return uit;
}

std::string willekeurige_regel(std::mt19937& rnd)
{
    auto getal = [&](int lo, int hi) { return std::to_string(lo + static_cast<int>(rnd() % (hi - lo + 1))); };
    switch (rnd() % 14) {
    case 0: {
        // Bytes of any value but 'q' and 'Q': a quit by chance would close
        // the connection before the replies are counted.
        std::string s;
        int n = 1 + static_cast<int>(rnd() % 600);
        for (int k = 0; k < n; k++) {
            const char c = static_cast<char>(rnd() % 256);
            s += c == 'q' || c == 'Q' ? 'x' : c;
        }
        return s;
    }
    case 1: return "P " + getal(-50, 450) + " " + getal(-10, 100);
    case 2: return "P " + getal(0, 359) + "," + getal(0, 9) + " 0";
    case 3: return "\\set_pos " + getal(0, 360) + "." + getal(0, 99);
    case 4: return "M " + getal(0, 20) + " " + getal(-5, 120);
    case 5: return "+\\dump_state";
    case 6: return ";p";
    case 7: return std::string(static_cast<size_t>(200 + rnd() % 2000), 'P');
    case 8: return "S";
    case 9: return "K";
    case 10: return "\\frobnicate " + getal(0, 99);
    case 11: return "s";
    case 12: return "p p p";
    default: return "P " + getal(0, 360) + " 0 0";
    }
}

// A tracker-like client among the noise: sets positions, reads them back.
void volger(uint16_t poort, klok::time_point eind, std::atomic<int>& fouten, std::atomic<int>& goed)
{
    int fd = verbind_toegelaten(poort);
    if (fd < 0) {
        fouten++;
        return;
    }
    const std::regex gelezen("get_pos:\nAzimuth: " + rotctld_elke_koers + "\nElevation: 0\\.00\nRPRT 0\n");
    std::vector<std::string> a;
    std::string rest;
    int az = 45;
    while (klok::now() < eind) {
        az = (az + 7) % 360;
        if (!stuur(fd, "P " + std::to_string(az) + " 0\n") || !lees_antwoorden(fd, 1, &a, &rest) ||
            a[0] != "RPRT 0\n") {
            fouten++;
            break;
        }
        if (!stuur(fd, "+p\n") || !lees_antwoorden(fd, 1, &a, &rest) || !std::regex_match(a[0], gelezen)) {
            fouten++;
            break;
        }
        goed++;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    close(fd);
}

// A client that sends rubbish, then asks for something it knows the reply
// of: one reply of a known form comes for every line that is not empty, in
// order, "RPRT -1" for every over-long one, the probe's last.  Sometimes it
// vanishes mid-line or floods without reading.
void rommel(uint16_t poort, unsigned zaad, klok::time_point eind, std::atomic<int>& fouten,
            std::atomic<int>& goed)
{
    std::mt19937 rnd(zaad);
    const std::string proef = "get_info:\nInfo: Quintara DEMO Versie 1.1\nRPRT 0\n";
    int fd = -1;
    while (klok::now() < eind) {
        if (fd < 0 && (fd = verbind_toegelaten(poort)) < 0) {
            fouten++;
            return;
        }
        std::string regels;
        int n = 1 + static_cast<int>(rnd() % 8);
        for (int k = 0; k < n; k++)
            regels += willekeurige_regel(rnd) + (rnd() % 5 == 0 ? "\r\n" : "\n");
        int wat = static_cast<int>(rnd() % 10);
        if (wat == 0) {
            // Half a line, then gone.
            stuur(fd, regels + "P 12");
            close(fd);
            fd = -1;
            continue;
        }
        if (wat == 1) {
            // A flood of commands sent without reading a reply.
            std::string veel;
            for (int k = 0; k < 3000; k++)
                veel += "p\n";
            stuur(fd, veel);
            close(fd);
            fd = -1;
            continue;
        }
        // The rest in two pieces, split anywhere, then the probe.
        regels += "+_\n";
        std::vector<std::string> verwacht = rotctld_verwacht(regels);
        verwacht.back() = proef;
        size_t knip = rnd() % regels.size();
        bool ok = stuur(fd, regels.substr(0, knip));
        std::this_thread::sleep_for(std::chrono::milliseconds(rnd() % 20));
        ok = ok && stuur(fd, regels.substr(knip));
        std::vector<std::string> antwoorden;
        std::string rest;
        ok = ok && lees_antwoorden(fd, verwacht.size(), &antwoorden, &rest);
        for (size_t k = 0; ok && k < verwacht.size(); k++)
            ok = verwacht[k].empty() || antwoorden[k] == verwacht[k];
        if (ok) {
            goed++;
            continue;
        }
        fouten++;
        ADD_FAILURE() << "sent:\n"
                      << zichtbaar(regels) << "\ngot " << antwoorden.size() << " of "
                      << verwacht.size() << " replies, then:\n"
                      << zichtbaar(rest);
        close(fd);
        fd = -1;
    }
    if (fd >= 0)
        close(fd);
}

TEST(RotctldSoakEchteTijd, NoisyClientsDuringARegelRun)
{
    std::string spoorpad = kladpad("soak.csv");
    std::string uitpad = kladpad("soak.out");
    programma p = programma_start({"--trace", spoorpad, "--keys", "+100 3"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;

    // Every place taken, by clients that have just sent a line: one more
    // is refused politely.
    int alle[rotctld_max_clients];
    for (int& fd : alle)
        fd = verbind(p.poort);
    std::string buf;
    for (int fd : alle) {
        ASSERT_GE(fd, 0);
        buf.clear();
        stuur(fd, "_\n");
        EXPECT_TRUE(lees_tot(fd, "Quintara DEMO Versie 1.1\n", buf));
    }
    int een_meer = verbind(p.poort);
    buf.clear();
    EXPECT_FALSE(lees_tot(een_meer, "never", buf));
    EXPECT_EQ(buf, "RPRT -11\n");
    close(een_meer);
    for (int fd : alle)
        close(fd);

    // Wait for the Regel mode (P answers RPRT 0), then the noise.
    auto begin = klok::now();
    bool regel = false;
    while (!regel && klok::now() - begin < std::chrono::seconds(5)) {
        int fd = verbind(p.poort);
        buf.clear();
        regel = fd >= 0 && stuur(fd, "S\n") && lees_tot(fd, "\n", buf) && buf == "RPRT 0\n";
        if (fd >= 0)
            close(fd);
    }
    ASSERT_TRUE(regel) << "the Regel mode did not start";

    std::atomic<int> fouten{0}, goed{0}, gevolgd{0};
    auto eind = klok::now() + std::chrono::seconds(4);
    std::vector<std::thread> clients;
    clients.emplace_back(volger, p.poort, eind, std::ref(fouten), std::ref(gevolgd));
    for (unsigned zaad = 1; zaad <= 3; zaad++)
        clients.emplace_back(rommel, p.poort, zaad, eind, std::ref(fouten), std::ref(goed));
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(fouten.load(), 0);
    EXPECT_GT(goed.load(), 20);
    EXPECT_GT(gevolgd.load(), 20);

    // Still answering, then a normal end on SIGTERM, banner and all.
    int fd = verbind(p.poort);
    std::vector<std::string> a;
    std::string rest;
    EXPECT_TRUE(stuur(fd, "p\n") && lees_antwoorden(fd, 1, &a, &rest) &&
                std::regex_match(a[0], std::regex(rotctld_elke_koers + "\n0\\.00\n")))
        << rest;
    close(fd);
    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    EXPECT_NE(lees_bestand(uitpad).find("DEMO Versie 1.1"), std::string::npos);

    // The sample timing: 50 ms from arming to arming, on average and at
    // worst within what a busy machine does.
    std::vector<spoorrij> rijen = spoor_lees(lees_bestand(spoorpad));
    std::vector<int64_t> t;
    int net = 0;
    for (const spoorrij& r : rijen) {
        if (r.loop != "regeling_continu")
            continue;
        t.push_back(r.t_us);
        net += r.key.rfind("P:", 0) == 0;
    }
    ASSERT_GT(t.size(), 60u);  // some three seconds of samples at least
    std::vector<int64_t> stap;
    for (size_t k = 1; k < t.size(); k++)
        stap.push_back(t[k] - t[k - 1]);
    double gemiddeld = static_cast<double>(t.back() - t.front()) / static_cast<double>(stap.size());
    EXPECT_NEAR(gemiddeld, 50000.0, 1000.0);
    std::sort(stap.begin(), stap.end());
    EXPECT_LT(stap[stap.size() * 95 / 100], 55000) << "95th percentile";
    EXPECT_LT(stap.back(), 150000) << "longest sample";
    EXPECT_GT(net, 10) << "set points from the network in the trace";
    std::remove(spoorpad.c_str());
    std::remove(uitpad.c_str());
}

}  // namespace
