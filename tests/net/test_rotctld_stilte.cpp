// SPDX-License-Identifier: GPL-2.0-or-later
// The idle rule on the real clock, shortened by --rotctld-idle 2: a client
// polling once a second keeps its place for ten seconds, five times the
// limit, while quiet clients and clients that drip a byte every 2 s lose
// theirs; and a fresh client is answered at once beside them all.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/net/programma.h"

namespace {

using klok = std::chrono::steady_clock;

// Read until `eind` came, for at most `ms`; false when the peer closed or
// the time ran out.
bool lees_tot(int fd, const std::string& eind, std::string& buf, int ms = 2000)
{
    const auto grens = klok::now() + std::chrono::milliseconds(ms);
    while (buf.find(eind) == std::string::npos) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(grens - klok::now()).count();
        pollfd pf{fd, POLLIN, 0};
        if (rest <= 0 || poll(&pf, 1, static_cast<int>(rest)) <= 0)
            return false;
        char b[512];
        ssize_t n = recv(fd, b, sizeof b, 0);
        if (n <= 0)
            return false;
        buf.append(b, static_cast<size_t>(n));
    }
    return true;
}

// Whether the server closed `fd` (within `ms`).
bool dicht(int fd, int ms)
{
    std::string buf;
    const auto grens = klok::now() + std::chrono::milliseconds(ms);
    while (klok::now() < grens) {
        pollfd pf{fd, POLLIN, 0};
        if (poll(&pf, 1, 50) > 0) {
            char b[512];
            if (recv(fd, b, sizeof b, 0) <= 0)
                return true;
        }
    }
    return false;
}

TEST(RotctldIdleEchteTijd, APollerKeepsItsPlaceWhileQuietAndDrippingClientsLoseTheirs)
{
    std::string uitpad = kladpad("stilte.out");
    programma p = programma_start({"--rotctld-idle", "2"}, uitpad);
    ASSERT_GT(p.pid, 0);
    ASSERT_NE(p.poort, 0) << p.fout;

    const auto begin = klok::now();
    int poller = verbind(p.poort);
    int stil[4], druppel[2];
    for (int& fd : stil)
        fd = verbind(p.poort);
    for (int& fd : druppel)
        fd = verbind(p.poort);
    ASSERT_GE(poller, 0);

    // Beside four quiet and two dripping clients, a fresh one is answered
    // within a second.
    const std::string lang = "\\dump_state\n";
    for (int fd : druppel)
        send(fd, lang.data(), 1, MSG_NOSIGNAL);
    int vers = verbind(p.poort);
    const auto gevraagd = klok::now();
    std::string buf;
    ASSERT_EQ(send(vers, "p\n", 2, MSG_NOSIGNAL), 2);
    EXPECT_TRUE(lees_tot(vers, "\n0.00\n", buf)) << buf;
    EXPECT_LT(klok::now() - gevraagd, std::chrono::seconds(1));
    close(vers);

    // Ten seconds: the poller asks each second and is answered each time;
    // the drippers send the next byte each 2 s until they are closed.
    for (int k = 1; k <= 10; k++) {
        std::this_thread::sleep_until(begin + std::chrono::seconds(k));
        buf.clear();
        ASSERT_EQ(send(poller, "p\n", 2, MSG_NOSIGNAL), 2) << "the poller was dropped at " << k << " s";
        EXPECT_TRUE(lees_tot(poller, "\n0.00\n", buf)) << "no answer at " << k << " s: " << buf;
        if (k % 2 == 0)
            for (int fd : druppel)
                send(fd, lang.data() + k / 2, 1, MSG_NOSIGNAL);
    }
    // The quiet and the dripping ones were closed long since.
    for (int fd : stil)
        EXPECT_TRUE(dicht(fd, 500));
    for (int fd : druppel)
        EXPECT_TRUE(dicht(fd, 500));
    for (int fd : stil)
        close(fd);
    for (int fd : druppel)
        close(fd);
    close(poller);

    kill(p.pid, SIGTERM);
    EXPECT_EQ(programma_einde(p, 10), 128 + SIGTERM) << p.fout;
    std::remove(uitpad.c_str());
}

}  // namespace
