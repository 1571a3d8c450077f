// SPDX-License-Identifier: GPL-2.0-or-later
// The server on real loopback sockets, served in this thread the way the
// program's polling calls serve it.  Waits are on socket events only and
// bounded; nothing sleeps for time.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "core/parm.h"
#include "tests/net/rotctld_antwoorden.h"
#include "tests/net/setpunt_neem.h"
#include "net/rotctld.h"
#include "net/rotctld_plaatsen.h"
#include "net/rotctld_server.h"

namespace {

const struct parm std_parm = standaard_parm();

constexpr auto grens = std::chrono::seconds(5);

class Server : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct parm parm;
        vul_standaard(&parm);
        std::string fout;
        ASSERT_TRUE(rotctld_start("127.0.0.1:0", fout)) << fout;
        ASSERT_NE(rotctld_poort(), 0);
        setpunt_modus(modus_menu);
        setpunt_meld(1024, 0, resolutie_van(parm.aantalbits));
    }
    void TearDown() override
    {
        rotctld_stop();
        rotctld_zet_klok(nullptr);
        rotctld_zet_stilgrens(rotctld_stil_standaard_us);
        setpunt_modus(modus_menu);
        EXPECT_FALSE(rotctld_aan());
    }

    int verbind()
    {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(rotctld_poort());
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int r = connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
        EXPECT_TRUE(r == 0 || errno == EINPROGRESS) << std::strerror(errno);
        rotctld_poll();  // accepted
        return fd;
    }

    static void stuur(int fd, const std::string& s)
    {
        size_t weg = 0;
        auto eind = std::chrono::steady_clock::now() + grens;
        while (weg < s.size() && std::chrono::steady_clock::now() < eind) {
            ssize_t n = send(fd, s.data() + weg, s.size() - weg, MSG_NOSIGNAL);
            if (n > 0)
                weg += static_cast<size_t>(n);
            else
                rotctld_wacht(1000);
        }
        ASSERT_EQ(weg, s.size());
    }

    // Serve and read until `n` bytes came or the peer closed (*dicht).
    static std::string lees(int fd, size_t n, bool* dicht = nullptr)
    {
        std::string uit;
        auto eind = std::chrono::steady_clock::now() + grens;
        if (dicht)
            *dicht = false;
        while (uit.size() < n && std::chrono::steady_clock::now() < eind) {
            rotctld_wacht(2000);
            char buf[4096];
            ssize_t k = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (k > 0) {
                uit.append(buf, static_cast<size_t>(k));
            } else if (k == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                if (dicht)
                    *dicht = true;
                break;
            }
        }
        return uit;
    }

    // What has come in after a few rounds of service with nothing to wait for.
    static std::string al_binnen(int fd)
    {
        for (int k = 0; k < 4; k++)
            rotctld_poll();
        char buf[4096];
        ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }

    // Serve until the peer closed the connection.
    static bool gesloten(int fd)
    {
        bool dicht = false;
        lees(fd, SIZE_MAX, &dicht);
        return dicht;
    }

    // Serve until the server counts `n` clients.
    static void wacht_op_clients(int n)
    {
        auto eind = std::chrono::steady_clock::now() + grens;
        while (rotctld_aantal_clients() != n && std::chrono::steady_clock::now() < eind)
            rotctld_wacht(2000);
        EXPECT_EQ(rotctld_aantal_clients(), n);
    }
};

const std::string pos90 = "90.00\n0.00\n";

TEST_F(Server, AnswersInOrderWhateverTheChunks)
{
    int fd = verbind();
    stuur(fd, "\\dump_state\n");
    const std::string dump =
        "1\n1\nmin_az=-180.000000\nmax_az=450.000000\nmin_el=0.000000\nmax_el=90.000000\n"
        "south_zero=0\nrot_type=Az\ndone\n";
    EXPECT_EQ(lees(fd, dump.size()), dump);
    // Pipelined commands, a CRLF line and a line in three pieces.
    stuur(fd, "p\r\n_\nP 90 0\n");
    const std::string drie = pos90 + "Quintara DEMO Versie 1.1\nRPRT -11\n";
    EXPECT_EQ(lees(fd, drie.size()), drie);
    stuur(fd, "+P 1");
    EXPECT_EQ(al_binnen(fd), "") << "answered half a line";
    stuur(fd, "0 0");
    EXPECT_EQ(al_binnen(fd), "");
    stuur(fd, "\n");
    const std::string echo = "set_pos: 10 0\nRPRT -11\n";
    EXPECT_EQ(lees(fd, echo.size()), echo);
    close(fd);
}

TEST_F(Server, RequestsReachTheLoops)
{
    setpunt_modus(modus_regel);
    int fd = verbind();
    stuur(fd, "P 90 0\n");
    EXPECT_EQ(lees(fd, 7), "RPRT 0\n");
    uint16_t sp = 0;
    ASSERT_TRUE(neem_setpositie(&std_parm, 0, 4096, &sp));
    EXPECT_EQ(sp, 1024);
    close(fd);
}

TEST_F(Server, OverlongLinesAndGarbageGetAnErrorAndTheConnectionGoesOn)
{
    int fd = verbind();
    struct {
        std::string stuk;
        const char* antwoord;
    } gevallen[] = {
        {std::string(256, 'x') + "\n", "RPRT -4\n"},  // the longest line
        {std::string(257, 'x') + "\n", "RPRT -1\n"},
        {"p " + std::string(254, ' ') + "\n", pos90.c_str()},
        {std::string(5000, 'p') + "\n", "RPRT -1\n"},  // one error, not one per chunk
        {std::string("\0\0\0\n", 4), "RPRT -4\n"},
        {"\xff\xfe\x01\x7f\n", "RPRT -4\n"},
        {"\x1b[A\n", "RPRT -4\n"},
        {"\r\r\r\n", ""},
    };
    for (const auto& g : gevallen) {
        stuur(fd, g.stuk + "p\n");
        std::string verwacht = std::string(g.antwoord) + pos90;
        EXPECT_EQ(lees(fd, verwacht.size()), verwacht) << g.stuk.size() << " bytes";
    }
    // An over-long line in pieces, each shorter than a line.
    for (int k = 0; k < 4; k++)
        stuur(fd, std::string(200, 'a'));
    stuur(fd, "\np\n");
    EXPECT_EQ(lees(fd, 8 + 11), "RPRT -1\n" + pos90);
    // Random bytes, ended by a newline, then q: one reply of a known form
    // for every line that is not empty, "RPRT -1" for every over-long one.
    // (The garbage may hold a command by chance; its reply comes then.  No
    // 'q' in it, so that nothing by chance closes before the last line.)
    std::mt19937 rnd(7);
    std::string rommel;
    for (int k = 0; k < 20000; k++) {
        const char c = static_cast<char>(rnd() % 256);
        rommel += c == 'q' || c == 'Q' ? 'x' : c;
    }
    rommel += '\n';
    stuur(fd, rommel + "q\n");
    bool dicht = false;
    std::string uit = lees(fd, SIZE_MAX, &dicht);
    EXPECT_TRUE(dicht) << "q did not close";
    std::string rest;
    const std::vector<std::string> antwoorden = rotctld_antwoorden(uit, rotctld_vormen("90\\.00"), &rest);
    EXPECT_EQ(rest, "") << "a reply of no form";
    const std::vector<std::string> verwacht = rotctld_verwacht(rommel);
    ASSERT_EQ(antwoorden.size(), verwacht.size());
    size_t lang = 0;
    for (size_t k = 0; k < verwacht.size(); k++) {
        if (!verwacht[k].empty()) {
            EXPECT_EQ(antwoorden[k], verwacht[k]) << "reply " << k;
            lang++;
        }
    }
    EXPECT_GT(lang, 0u) << "no over-long line in the garbage";
    close(fd);
    wacht_op_clients(0);
}

TEST_F(Server, AClientThatClosesItsSendingSideGetsEveryReplyFirst)
{
    // What `printf ... | nc` and `socat -` do: send, then shutdown(SHUT_WR).
    setpunt_modus(modus_regel);
    auto keer = [](const std::string& s, int n) {
        std::string uit;
        for (int k = 0; k < n; k++)
            uit += s;
        return uit;
    };
    struct {
        const char* wat;
        std::string stuur, antwoord;
        int telling;  // the set point left in the mailbox, -1 for none (200 degrees: 2275.6 counts)
    } gevallen[] = {
        {"100 polls", keer("p\n", 100), keer(pos90, 100), -1},
        {"more replies than the server holds at once", keer("p\n", 1500), keer(pos90, 1500), -1},
        {"39 set points and a last one", keer("P 10 0\n", 39) + "P 200 0\n", keer("RPRT 0\n", 40), 2276},
        {"a last line without its end", "p\nP 200 0", pos90 + "RPRT 0\n", 2276},
        {"a cut over-long line", "p\n" + std::string(300, 'x'), pos90 + "RPRT -1\n", -1},
        {"empty lines only", "\n \r\n\n", "", -1},
    };
    for (const auto& g : gevallen) {
        int fd = verbind();
        stuur(fd, g.stuur);
        ASSERT_EQ(shutdown(fd, SHUT_WR), 0);
        bool dicht = false;
        EXPECT_EQ(lees(fd, SIZE_MAX, &dicht), g.antwoord) << g.wat;
        EXPECT_TRUE(dicht) << g.wat;
        close(fd);
        uint16_t sp = 0;
        const bool gezet = neem_setpositie(&std_parm, 0, 4096, &sp);
        EXPECT_EQ(gezet, g.telling >= 0) << g.wat;
        if (g.telling >= 0) {
            EXPECT_EQ(sp, g.telling) << g.wat;
        }
    }
    wacht_op_clients(0);
}

// The server's clock in these tests: moved on by hand.
int64_t nep_nu = 0;
int64_t nep_klok() { return nep_nu; }

TEST_F(Server, ThirtyTwoClientsAtOnceAndOneMoreWithNoneQuietIsRefused)
{
    nep_nu = 0;
    rotctld_zet_klok(nep_klok);
    int fds[rotctld_max_clients];
    for (int& fd : fds)
        fd = verbind();
    wacht_op_clients(rotctld_max_clients);
    // All ask at once; all are answered.
    for (int fd : fds)
        stuur(fd, "p\n");
    for (int fd : fds)
        EXPECT_EQ(lees(fd, 11), pos90);
    nep_nu = rotctld_wijk_us - 1;  // nobody quiet for 10 s yet
    int een_meer = verbind();
    bool dicht = false;
    EXPECT_EQ(lees(een_meer, SIZE_MAX, &dicht), "RPRT -11\n");
    EXPECT_TRUE(dicht);
    close(een_meer);
    for (int fd : fds) {
        stuur(fd, "p\n");
        EXPECT_EQ(lees(fd, 11), pos90);
    }
    // A place that comes free is taken again.
    close(fds[2]);
    wacht_op_clients(rotctld_max_clients - 1);
    fds[2] = verbind();
    stuur(fds[2], "p\n");
    EXPECT_EQ(lees(fds[2], 11), pos90);
    for (int fd : fds)
        close(fd);
    wacht_op_clients(0);
}

TEST_F(Server, ANewClientTakesThePlaceOfTheOneQuietLongest)
{
    nep_nu = 0;
    rotctld_zet_klok(nep_klok);
    // Place by place, one every 100 ms; the first polls each second, as
    // Gpredict does, and the rest stay quiet.
    int fds[rotctld_max_clients];
    for (int& fd : fds) {
        fd = verbind();
        wacht_op_clients(static_cast<int>(&fd - fds) + 1);
        nep_nu += 100000;
    }
    int64_t gepeild = 0;
    auto peil = [&](int64_t tot) {
        for (; gepeild <= tot; gepeild += 1000000) {
            nep_nu = gepeild;
            stuur(fds[0], "p\n");
            EXPECT_EQ(lees(fds[0], 11), pos90) << "the poller at " << nep_nu / 1000000 << " s";
        }
        nep_nu = tot;
    };
    peil(10000000 + 50000);  // the second client quiet for 9.95 s: no place yet
    int nieuw = verbind();
    bool dicht = false;
    EXPECT_EQ(lees(nieuw, SIZE_MAX, &dicht), "RPRT -11\n");
    close(nieuw);
    // 10.1 s: the second client has been quiet for 10 s, its place goes.
    peil(10100000);
    nieuw = verbind();
    stuur(nieuw, "p\n");
    EXPECT_EQ(lees(nieuw, 11), pos90);
    EXPECT_TRUE(gesloten(fds[1])) << "the quiet client kept its place";
    // The next new one takes the third client's place, never the poller's.
    peil(12000000);
    int nog = verbind();
    stuur(nog, "p\n");
    EXPECT_EQ(lees(nog, 11), pos90);
    EXPECT_TRUE(gesloten(fds[2]));
    peil(30000000);
    EXPECT_EQ(rotctld_aantal_clients(), rotctld_max_clients);
    for (int fd : fds)
        close(fd);
    close(nieuw);
    close(nog);
    wacht_op_clients(0);
}

// Sockets closed however the test ends.
struct sockets {
    std::vector<int> fds;
    ~sockets()
    {
        for (int fd : fds)
            close(fd);
    }
};

TEST_F(Server, AQuietOperatorKeepsItsPlaceThroughChurnAndEmptyLinesAreNoActivity)
{
    nep_nu = 0;
    rotctld_zet_klok(nep_klok);
    sockets leeg;
    const int operateur = verbind();
    leeg.fds.push_back(operateur);
    stuur(operateur, "p\n");
    EXPECT_EQ(lees(operateur, 11), pos90);
    // A new connection every 100 ms for 20 s that sends nothing.
    for (nep_nu = 100000; nep_nu <= 20000000; nep_nu += 100000) {
        leeg.fds.push_back(verbind());
        al_binnen(operateur);
    }
    EXPECT_EQ(rotctld_aantal_clients(), rotctld_max_clients);
    stuur(operateur, "p\n");
    EXPECT_EQ(lees(operateur, 11), pos90) << "the operator lost its place";

    // Now every other place sends an empty line each second: no command,
    // so after 10 s a new client takes one of their places.
    rotctld_stop();
    std::string fout;
    ASSERT_TRUE(rotctld_start("127.0.0.1:0", fout)) << fout;
    nep_nu = 0;
    sockets lege_regels;
    for (int k = 0; k < rotctld_max_clients; k++)
        lege_regels.fds.push_back(verbind());
    wacht_op_clients(rotctld_max_clients);
    for (; nep_nu < rotctld_wijk_us; nep_nu += 1000000)
        for (int fd : lege_regels.fds)
            stuur(fd, "\n");
    al_binnen(lege_regels.fds[0]);
    EXPECT_EQ(rotctld_aantal_clients(), rotctld_max_clients);
    const int nieuw = verbind();
    lege_regels.fds.push_back(nieuw);
    stuur(nieuw, "p\n");
    EXPECT_EQ(lees(nieuw, 11), pos90) << "kept out by empty lines";
    EXPECT_TRUE(gesloten(lege_regels.fds[0])) << "the first place should have gone";
}

TEST_F(Server, AQuietConnectionClosesAfterTheIdleLimitAndAPollerNever)
{
    nep_nu = 0;
    rotctld_zet_klok(nep_klok);
    int poller = verbind(), stil = verbind(), druppel = verbind(), halve = verbind();
    wacht_op_clients(4);
    // For three minutes: one polls each second, one is quiet, one drips a
    // byte every 2 s that never makes a line, one sent half a command.
    stuur(halve, "\\dump_st");
    for (int k = 0; k <= 180; k++) {
        nep_nu = int64_t(k) * 1000000;
        stuur(poller, "p\n");
        EXPECT_EQ(lees(poller, 11), pos90) << k << " s";
        if (k % 2 == 0 && k < 60)
            stuur(druppel, "x");
        al_binnen(poller);
        if (k == 59) {
            EXPECT_EQ(rotctld_aantal_clients(), 4) << "closed before 60 s";
        }
        if (k == 60) {
            EXPECT_EQ(rotctld_aantal_clients(), 1) << "the quiet ones still open at 60 s";
        }
    }
    for (int fd : {stil, druppel, halve})
        EXPECT_TRUE(gesloten(fd));
    close(stil);
    close(druppel);
    close(halve);
    // With no limit nothing closes, in an hour or a day.
    rotctld_zet_stilgrens(0);
    stil = verbind();
    wacht_op_clients(2);
    nep_nu += 86400LL * 1000000;
    al_binnen(poller);
    EXPECT_EQ(rotctld_aantal_clients(), 2);
    stuur(stil, "p\n");
    EXPECT_EQ(lees(stil, 11), pos90);
    close(stil);
    close(poller);
    wacht_op_clients(0);
}

TEST_F(Server, QuietAndDrippingClientsDoNotHoldUpAFreshOne)
{
    nep_nu = 0;
    rotctld_zet_klok(nep_klok);
    int stil[4], druppel[2];
    for (int& fd : stil)
        fd = verbind();
    for (int& fd : druppel)
        fd = verbind();
    wacht_op_clients(6);
    // The drippers, a byte every 2 s of the server's clock, half-way
    // through their commands.
    const std::string lang = "\\dump_state\n";
    for (int k = 0; k < 5; k++) {
        nep_nu += 2000000;
        for (int fd : druppel)
            stuur(fd, lang.substr(static_cast<size_t>(k), 1));
        al_binnen(stil[0]);
    }
    const auto begin = std::chrono::steady_clock::now();
    int vers = verbind();
    stuur(vers, "p\n");
    EXPECT_EQ(lees(vers, 11), pos90);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    for (int fd : stil)
        close(fd);
    for (int fd : druppel)
        close(fd);
    close(vers);
    wacht_op_clients(0);
}

// The server's end of the connection `fd`: the socket of this process
// whose peer is fd's own address.
int server_kant(int fd)
{
    sockaddr_storage eigen{};
    socklen_t len = sizeof eigen;
    getsockname(fd, reinterpret_cast<sockaddr*>(&eigen), &len);
    for (int k = 0; k < 1024; k++) {
        sockaddr_storage peer{};
        socklen_t plen = sizeof peer;
        if (k != fd && getpeername(k, reinterpret_cast<sockaddr*>(&peer), &plen) == 0 &&
            plen == len && std::memcmp(&peer, &eigen, len) == 0)
            return k;
    }
    return -1;
}

TEST_F(Server, ClientsGetKeepaliveSoADeadPeerFreesItsPlace)
{
    int fd = verbind();
    wacht_op_clients(1);
    int s = server_kant(fd);
    ASSERT_GE(s, 0) << "the server's socket of the client is not found";
    auto optie = [s](int niveau, int naam) {
        int w = -1;
        socklen_t l = sizeof w;
        EXPECT_EQ(getsockopt(s, niveau, naam, &w, &l), 0);
        return w;
    };
    EXPECT_EQ(optie(SOL_SOCKET, SO_KEEPALIVE), 1);
    // Idle for 60 s, then three probes 10 s apart: gone after 90 s at most.
    EXPECT_EQ(optie(IPPROTO_TCP, TCP_KEEPIDLE), 60);
    EXPECT_EQ(optie(IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(optie(IPPROTO_TCP, TCP_KEEPCNT), 3);
    close(fd);
    wacht_op_clients(0);
}

TEST_F(Server, AClientThatVanishesMidLineLeavesNothingBehind)
{
    setpunt_modus(modus_regel);
    int fd = verbind();
    stuur(fd, "P 90");
    rotctld_poll();
    close(fd);
    wacht_op_clients(0);
    uint16_t sp = 0;
    EXPECT_FALSE(neem_setpositie(&std_parm, 0, 4096, &sp));
    // A client that resets the connection while replies wait for it.
    fd = verbind();
    std::string veel;
    for (int k = 0; k < 1500; k++)
        veel += "p\n";
    stuur(fd, veel);
    rotctld_poll();
    linger l{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    close(fd);
    wacht_op_clients(0);
}

TEST_F(Server, AFloodDoesNotStarveTheOthers)
{
    int flut = verbind();
    int rustig = verbind();
    // The flood: far more commands than one round serves, never read.
    std::string veel;
    for (int k = 0; k < 20000; k++)
        veel += "p\n";
    ssize_t n = send(flut, veel.data(), veel.size(), MSG_NOSIGNAL);
    ASSERT_GT(n, 0);
    for (int k = 0; k < 20; k++) {
        stuur(rustig, "p\n");
        EXPECT_EQ(lees(rustig, 11), pos90);
    }
    // Nothing was lost: the flood's replies all come once it reads them,
    // one per whole line sent.
    size_t gestuurd = static_cast<size_t>(n) / 2;
    std::string alle;
    for (size_t k = 0; k < gestuurd; k++)
        alle += pos90;
    EXPECT_TRUE(lees(flut, alle.size()) == alle) << "not " << gestuurd << " replies";
    close(flut);
    close(rustig);
}

TEST(ServerStart, AddressesAndFailures)
{
    std::string fout;
    for (const char* slecht : {"", "abc", "127.0.0.1:", "127.0.0.1:70000", "::1:4533",
                               "[::1]4533", "1.2.3.4.5:80", "127.0.0.1:45x", "host:4533",
                               "127.0.0.1:-1"}) {
        EXPECT_FALSE(rotctld_start(slecht, fout)) << slecht;
        EXPECT_NE(fout.find("--rotctld"), std::string::npos) << slecht;
        EXPECT_FALSE(rotctld_aan());
    }
    ASSERT_TRUE(rotctld_start("localhost:0", fout)) << fout;
    EXPECT_NE(rotctld_poort(), 0);
    rotctld_stop();
    // A port in use is reported with the reason.
    int bezet = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(bezet, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    ASSERT_EQ(listen(bezet, 1), 0);
    socklen_t len = sizeof sa;
    getsockname(bezet, reinterpret_cast<sockaddr*>(&sa), &len);
    std::string adres = "127.0.0.1:" + std::to_string(ntohs(sa.sin_port));
    EXPECT_FALSE(rotctld_start(adres.c_str(), fout));
    EXPECT_NE(fout.find("in use"), std::string::npos) << fout;
    close(bezet);
    // The polling calls are harmless while the server is off.
    rotctld_poll();
    rotctld_wacht(0);
    rotctld_stop();
    EXPECT_EQ(rotctld_aantal_clients(), 0);
}

}  // namespace
