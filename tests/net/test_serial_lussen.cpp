// Set points from the serial line in the two continuous loops, on the virtual
// clock: a client's command is in the pseudo-terminal before the loop
// starts, so the first sample takes it.  A serial set point acts and draws
// exactly as the rotctld one that asks for the same, and with both servers
// on, they feed the one mailbox.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/servers.h"
#include "control/regeling.h"
#include "net/rotctld_server.h"
#include "tests/control/lus.h"

namespace {

struct lusrun {
    std::vector<spoorrij> rijen;
    std::vector<uint8_t> pixels;
    std::string antwoord;       // on the serial line
    std::string net_antwoord;   // on the rotctld connection
    uint16_t eind = 0;
};

// One run of the Regel (`regel`) or the Continu loop, with `serieel` written
// on a line of `protocol` and `net` sent to the rotctld server.
lusrun draai(bool regel, const char* keys, int8_t protocol, const std::string& serieel,
             const std::string& net = "")
{
    lusrun r;
    spoor s;
    struct parm parm = lus_begin(keys, 512, s);
    std::string fout;
    EXPECT_TRUE(rotctld_starten("127.0.0.1:0", fout)) << fout;
    serieel_opties o;
    o.protocol = protocol;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(serieel_starten(o, fout)) << fout;
    ::testing::internal::GetCapturedStderr();
    setpunt_modus(regel ? modus_regel : modus_continu);
    setpunt_meld(512, 0);

    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(rotctld_poort());
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    if (!net.empty()) {
        EXPECT_EQ(send(sock, net.data(), net.size(), 0), static_cast<ssize_t>(net.size()));
    }
    int fd = open(serieel_pad().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, serieel.data(), serieel.size()), static_cast<ssize_t>(serieel.size()));

    uint16_t hp = 512, op = 512;
    if (regel)
        regeling_continu(&parm, &hp, &op);
    else
        regeling_snelheid_continu(&parm, &hp, &op);
    r.eind = hp;
    r.pixels = harness_pixels();
    char buf[256];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0)
        r.antwoord.assign(buf, static_cast<size_t>(n));
    n = recv(sock, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0)
        r.net_antwoord.assign(buf, static_cast<size_t>(n));
    close(fd);
    close(sock);
    servers_stoppen();
    setpunt_modus(modus_menu);
    r.rijen = lus_einde(s);
    return r;
}

// The same run sample by sample, apart from what the key column says.
void zelfde_run(const lusrun& a, const lusrun& b)
{
    ASSERT_EQ(a.rijen.size(), b.rijen.size());
    for (size_t k = 0; k < a.rijen.size(); k++) {
        const spoorrij& x = a.rijen[k];
        const spoorrij& y = b.rijen[k];
        ASSERT_TRUE(x.t_us == y.t_us && x.state == y.state && x.positie == y.positie &&
                    x.snelheid == y.snelheid && x.out == y.out && x.setpositie == y.setpositie &&
                    x.setsnelheid == y.setsnelheid)
            << "sample " << k + 1;
    }
    EXPECT_TRUE(a.pixels == b.pixels) << "the screens differ";
}

TEST(SerieelLussen, RegelSetPositionActsAndDrawsAsTheNetworkOne)
{
    // 55 degrees: 626 counts, from every protocol.
    lusrun net = draai(true, "+3000 esc", serieel_gs232a, "", "P 55 0\n");
    EXPECT_EQ(net.rijen[0].key, "P:626");
    const struct {
        int8_t protocol;
        std::string opdracht;
        const char* antwoord;
    } gevallen[] = {
        {serieel_gs232a, "W055 000\rC2\r", "+0045+0000\r\n"},
        {serieel_gs232b, "W055 000\r\r", ""},
        {serieel_easycomm2, "AZ55.0 EL0.0\n", ""},
        {serieel_rot2prog, "W4150\x0a" "3600\x0a/ ", ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(serieel_naam(g.protocol));
        lusrun s = draai(true, "+3000 esc", g.protocol, g.opdracht);
        zelfde_run(net, s);
        EXPECT_EQ(s.rijen[0].key, "S:626");
        EXPECT_EQ(s.rijen[1].key, "");
        EXPECT_EQ(s.eind, 626);
        EXPECT_EQ(s.antwoord, g.antwoord);
    }
}

TEST(SerieelLussen, ContinuTurnActsAsTheNetworkMove)
{
    // X2 then R: half the largest set speed, as rotctld's M 16 50.
    lusrun net = draai(false, "+2000 esc", serieel_gs232b, "", "M 16 50\n");
    lusrun s = draai(false, "+2000 esc", serieel_gs232b, "X2\r\rR\r\r");
    zelfde_run(net, s);
    EXPECT_EQ(net.rijen[0].key, "M:51");
    EXPECT_EQ(s.rijen[0].key, "S:51");
    lusrun links = draai(false, "+3000 esc", serieel_easycomm2, "ML\n");
    EXPECT_EQ(links.rijen[0].key, "S:-102");
    // Positions are not for this mode: GS-232 says so, nothing changes.
    lusrun p = draai(false, "+1000 esc", serieel_gs232a, "W090 000\r");
    EXPECT_EQ(p.antwoord, "?>\r\n");
    EXPECT_EQ(p.rijen[0].key, "");
}

TEST(SerieelLussen, BothServersFeedOneMailboxTheNewestWins)
{
    // The network's request is served first, the line's after it: one set
    // point in the first sample, the line's.
    lusrun r = draai(true, "+3000 esc", serieel_easycomm2, "AZ55\n", "P 90 0\n");
    EXPECT_EQ(r.net_antwoord, "RPRT 0\n");
    EXPECT_EQ(r.rijen[0].key, "S:626");
    EXPECT_EQ(r.rijen[1].key, "");
    EXPECT_EQ(r.eind, 626);
}

}  // namespace
