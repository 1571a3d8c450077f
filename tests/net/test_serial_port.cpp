// SPDX-License-Identifier: GPL-2.0-or-later
// The serial line on real pseudo-terminals, served in this thread the way the
// program's polling calls serve it: clients that open and close the slave one
// after another, a client that floods or leaves echo on, a device that
// vanishes and comes back.  Waits are on descriptors and bounded.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "core/parm.h"
#include "net/serial_port.h"
#include "tests/net/programma.h"
#include "tests/net/setpunt_neem.h"

namespace {

const struct parm std_parm = standaard_parm();

constexpr auto grens = std::chrono::seconds(5);

// Serve once the line's descriptor is ready, or after `ms`.
void wacht(int ms)
{
    pollfd fds[1];
    int n = serieel_descriptors(fds, 1);
    poll(fds, static_cast<nfds_t>(n), ms);
    serieel_poll();
}

// The descriptor to wait on has nothing ready: no wait would wake for it.
bool rustig()
{
    pollfd fds[1];
    int n = serieel_descriptors(fds, 1);
    return n == 1 && poll(fds, 1, 0) == 0;
}

int open_client(const std::string& pad)
{
    int fd = open(pad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0) << pad << ": " << std::strerror(errno);
    return fd;
}

void stuur(int fd, const std::string& s)
{
    ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
}

// Serve and read the client's side until `n` bytes came, for at most `ms`.
std::string lees(int fd, size_t n, int ms = 5000)
{
    std::string uit;
    auto eind = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (uit.size() < n && std::chrono::steady_clock::now() < eind) {
        wacht(20);
        char buf[4096];
        ssize_t k = read(fd, buf, sizeof buf);
        if (k > 0)
            uit.append(buf, static_cast<size_t>(k));
    }
    return uit;
}

// Serve until the line has seen every client go.
void wacht_op_rust()
{
    auto eind = std::chrono::steady_clock::now() + grens;
    while (!rustig() && std::chrono::steady_clock::now() < eind)
        wacht(20);
    EXPECT_TRUE(rustig()) << "the line's descriptor stays ready";
}

class Lijn : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct parm parm;
        vul_standaard(&parm);
        setpunt_modus(modus_regel);
        setpunt_meld(1024, 0, resolutie_van(parm.aantalbits));
    }
    void TearDown() override
    {
        serieel_stop();
        setpunt_modus(modus_menu);
        EXPECT_FALSE(serieel_aan());
    }

    static std::string start(int8_t protocol, const std::string& link = "")
    {
        serieel_opties o;
        o.protocol = protocol;
        o.link = link;
        std::string fout;
        testing::internal::CaptureStderr();
        bool goed = serieel_start(o, fout);
        std::string melding = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(goed) << fout;
        EXPECT_EQ(melding, "serial " + std::string(serieel_naam(protocol)) + " on " + serieel_pad() +
                               (link.empty() ? "" : " (link " + link + ")") + "\n");
        return serieel_pad();
    }
};

TEST_F(Lijn, ClientsOneAfterAnotherEachStartAfresh)
{
    std::string link = kladpad("serial-link");
    std::string pad = start(serieel_gs232a, link);
    char doel[128] = {};
    ASSERT_GT(readlink(link.c_str(), doel, sizeof doel - 1), 0);
    EXPECT_EQ(pad, doel);

    // The first client, through the link; the slave is raw: no echo.
    int fd = open_client(link);
    stuur(fd, "C2\r");
    EXPECT_EQ(lees(fd, 12), "+0090+0000\r\n");
    close(fd);
    wacht_op_rust();

    // A client that writes a set and closes at once: the set is kept.
    fd = open_client(pad);
    stuur(fd, "W123 000\r");
    close(fd);
    uint16_t sp = 0;
    auto eind = std::chrono::steady_clock::now() + grens;
    while (!neem_setpositie(&std_parm, 0, 4096, &sp) && std::chrono::steady_clock::now() < eind)
        wacht(20);
    EXPECT_EQ(sp, 1399);  // 123 degrees
    wacht_op_rust();

    // One that goes away in the middle of a command: it is dropped, with
    // one report, and the next client's first command is whole.
    testing::internal::CaptureStderr();
    fd = open_client(pad);
    stuur(fd, "W12");
    close(fd);
    wacht_op_rust();
    fd = open_client(pad);
    stuur(fd, "C2\r");
    EXPECT_EQ(lees(fd, 12), "+0090+0000\r\n");
    close(fd);
    wacht_op_rust();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "serial gs232a: dropped a command that a client left unfinished as it closed the line "
              "(reported once)\n");
    EXPECT_FALSE(neem_setpositie(&std_parm, 0, 4096, &sp));

    // Two clients at once share the line.
    int een = open_client(pad);
    int twee = open_client(pad);
    stuur(een, "C\r");
    EXPECT_EQ(lees(twee, 7), "+0090\r\n");
    close(een);
    close(twee);
    wacht_op_rust();

    serieel_stop();
    struct stat s;
    EXPECT_NE(lstat(link.c_str(), &s), 0) << "the link outlived the line";
}

TEST_F(Lijn, AClientThatLeavesEchoOnGetsNoStormOfReplies)
{
    std::string pad = start(serieel_gs232b);
    int fd = open_client(pad);
    termios t;
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    t.c_lflag |= ECHO | ICANON;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    // One reply per command, nothing between them.  Echoed, a reply would
    // come back as a command before the next one and be answered with "?>";
    // so the bytes up to the last reply are exactly the replies.
    const struct {
        const char* opdracht;
        const char* antwoord;
    } rondes[] = {{"C2\r", "AZ=090  EL=000\r\n"}, {"C2\r", "AZ=090  EL=000\r\n"}, {"C\r", "AZ=090\r\n"}};
    std::string uit, verwacht;
    for (const auto& r : rondes) {
        stuur(fd, r.opdracht);
        verwacht += r.antwoord;
        uit += lees(fd, std::strlen(r.antwoord));
    }
    EXPECT_EQ(uit, verwacht);
    close(fd);
}

TEST_F(Lijn, AFloodIsReadToItsLastCommandAndTheRestOfTheRepliesDropped)
{
    std::string pad = start(serieel_easycomm2);
    int fd = open_client(pad);
    testing::internal::CaptureStderr();
    // Far more questions than the replies the line holds, never read, then
    // a set: the program never blocks and the set arrives.
    std::string veel;
    for (int k = 0; k < 12000; k++)
        veel += "AZ EL\n";
    size_t weg = 0;
    auto eind = std::chrono::steady_clock::now() + grens;
    veel += "AZ45\n";
    while (weg < veel.size() && std::chrono::steady_clock::now() < eind) {
        ssize_t n = write(fd, veel.data() + weg, veel.size() - weg);
        if (n > 0)
            weg += static_cast<size_t>(n);
        wacht(1);
    }
    ASSERT_EQ(weg, veel.size());
    uint16_t sp = 0;
    while (!neem_setpositie(&std_parm, 0, 4096, &sp) && std::chrono::steady_clock::now() < eind)
        wacht(5);
    EXPECT_EQ(sp, 512);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "serial easycomm2: the client reads no replies; dropping them (reported once)\n");
    // Read until every reply held is written (the line waits to write no
    // more), then one question more: what comes back is whole replies to the
    // flood, at least the 315 of 13 bytes the 4096 held, then the answer to
    // the last question, once.
    std::string uit;
    eind = std::chrono::steady_clock::now() + grens;
    auto schrijft = [] {
        pollfd fds[1];
        return serieel_descriptors(fds, 1) == 1 && (fds[0].events & POLLOUT);
    };
    while (schrijft() && std::chrono::steady_clock::now() < eind)
        uit += lees(fd, SIZE_MAX, 20);
    EXPECT_FALSE(schrijft());
    stuur(fd, "AZ\n");
    const std::string laatste = "AZ90.0\n";
    auto aan_het_eind = [&] {
        return uit.size() >= laatste.size() &&
               uit.compare(uit.size() - laatste.size(), laatste.size(), laatste) == 0;
    };
    while (!aan_het_eind() && std::chrono::steady_clock::now() < eind)
        uit += lees(fd, 1, 20);
    ASSERT_GE(uit.size(), laatste.size()) << "no answer after the flood";
    const std::string vloed = uit.substr(0, uit.size() - laatste.size());
    const size_t n = vloed.size() / 13;
    EXPECT_GE(n, 315u);
    EXPECT_LT(n, 12000u);
    std::string zo;
    for (size_t k = 0; k < n; k++)
        zo += "AZ90.0 EL0.0\n";
    EXPECT_EQ(uit, zo + laatste);
    close(fd);
}

// A terminal device: the slave of a pseudo-terminal of the test's own, by a
// link that can be pointed at another when the first one is gone.
struct apparaat {
    int master = -1;
    std::string slaaf;
};

apparaat nieuw_apparaat(const std::string& link)
{
    apparaat a;
    a.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(a.master, 0);
    grantpt(a.master);
    unlockpt(a.master);
    a.slaaf = ptsname(a.master);
    termios t;
    tcgetattr(a.master, &t);
    cfmakeraw(&t);
    tcsetattr(a.master, TCSANOW, &t);
    unlink(link.c_str());
    EXPECT_EQ(symlink(a.slaaf.c_str(), link.c_str()), 0);
    return a;
}

TEST_F(Lijn, ADeviceThatVanishesIsReportedOnceAndTakenBackWhenItReturns)
{
    std::string link = kladpad("serial-device");
    apparaat a = nieuw_apparaat(link);
    serieel_opties o;
    o.protocol = serieel_rot2prog;
    o.apparaat = link;
    o.baud = 600;
    std::string fout;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(serieel_start(o, fout)) << fout;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "serial rot2prog on " + link + " at 600 baud\n");
    termios t;
    ASSERT_EQ(tcgetattr(a.master, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B600);
    EXPECT_EQ(t.c_lflag & (ECHO | ICANON), 0u);

    const std::string status("W\0\0\0\0\0\0\0\0\0\0\x1f ", 13);
    const std::string op90("W\x04\x05\x00\x00\x0a\x03\x06\x00\x00\x0a ", 12);
    stuur(a.master, status);
    EXPECT_EQ(lees(a.master, 12), op90);

    // Pulled: one report; the line waits on a timer, not on a dead device.
    testing::internal::CaptureStderr();
    close(a.master);
    for (int k = 0; k < 3; k++)
        wacht(20);
    EXPECT_TRUE(rustig());
    apparaat b = nieuw_apparaat(link);
    // Back (the same name, another device): taken within the second.
    auto eind = std::chrono::steady_clock::now() + grens;
    std::string uit;
    while (uit.size() < 12 && std::chrono::steady_clock::now() < eind) {
        stuur(b.master, status);
        uit += lees(b.master, 12, 200);
    }
    EXPECT_EQ(uit.substr(0, 12), op90);
    std::string meldingen = testing::internal::GetCapturedStderr();
    EXPECT_EQ(meldingen, "serial rot2prog: " + link +
                             ": hung up; trying to open it again every second\n"
                             "serial rot2prog: " +
                             link + " is back\n");
    serieel_stop();
    close(b.master);
    unlink(link.c_str());
}

TEST(LijnStart, FailuresSayWhat)
{
    std::string fout;
    serieel_opties o;
    o.protocol = serieel_gs232b;
    o.apparaat = "/nonexistent/ttyUSB9";
    EXPECT_FALSE(serieel_start(o, fout));
    EXPECT_EQ(fout, "--serial /nonexistent/ttyUSB9: No such file or directory");
    o.apparaat = "/dev/null";
    EXPECT_FALSE(serieel_start(o, fout));
    EXPECT_EQ(fout, "--serial /dev/null: not a terminal");
    EXPECT_FALSE(serieel_aan());

    // A link is never made over a file that is not a link.
    std::string bestand = kladpad("serial-file");
    {
        FILE* f = std::fopen(bestand.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("keep", f);
        std::fclose(f);
    }
    o.apparaat.clear();
    o.link = bestand;
    EXPECT_FALSE(serieel_start(o, fout));
    EXPECT_EQ(fout, "--serial-link " + bestand + ": exists and is not a symbolic link");
    EXPECT_EQ(lees_bestand(bestand), "keep");
    EXPECT_FALSE(serieel_aan());
    std::remove(bestand.c_str());

    // The polling calls are harmless while the line is off.
    serieel_poll();
    pollfd fds[1];
    EXPECT_EQ(serieel_descriptors(fds, 1), 0);

    serieel_opties k;
    EXPECT_TRUE(serieel_keuze("rot2prog:/dev/ttyUSB0", k, fout));
    EXPECT_EQ(k.protocol, serieel_rot2prog);
    EXPECT_EQ(k.apparaat, "/dev/ttyUSB0");
    EXPECT_TRUE(serieel_keuze("easycomm2", k, fout));
    EXPECT_EQ(k.apparaat, "");
    EXPECT_FALSE(serieel_keuze("gs232c", k, fout));
    EXPECT_NE(fout.find("not a protocol 'gs232c'"), std::string::npos) << fout;
    EXPECT_FALSE(serieel_keuze("gs232a:", k, fout));
    EXPECT_NE(fout.find("no device"), std::string::npos) << fout;
}

}  // namespace
