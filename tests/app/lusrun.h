// SPDX-License-Identifier: GPL-2.0-or-later
// A run of one of the two continuous loops on the virtual clock with the
// servers on: lines sent to the rotctld server, and bytes written on a
// serial line, before the loop starts, so that its first sample takes them.
#pragma once
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/servers.h"
#include "control/lussen.h"
#include "core/setpunt.h"
#include "net/rotctld_server.h"
#include "net/serial_port.h"
#include "tests/control/lus.h"
#include "tests/net/programma.h"

struct lusrun {
    std::vector<spoorrij> rijen;
    std::vector<uint8_t> pixels;
    std::string net_antwoord;  // on the rotctld connection
    std::string antwoord;      // on the serial line
    uint16_t eind = 0;
};

// One run of the Regel (`regel`) or the Continu loop from `start`, with
// `net` sent to the rotctld server and, with a `protocol` other than
// serieel_aantal, `serieel` written on a line of it.
inline lusrun lus_met_servers(bool regel, const char* keys, const std::string& net, uint16_t start = 512,
                              int8_t protocol = serieel_aantal, const std::string& serieel = "")
{
    lusrun r;
    spoor s;
    struct scherm sch;
    struct parm parm = lus_begin(keys, start, s, &sch);
    EXPECT_EQ(rotctld_starten("127.0.0.1:0", 60), "");
    if (protocol != serieel_aantal) {
        serieel_opties o;
        o.protocol = protocol;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(serieel_starten(o), "");
        ::testing::internal::GetCapturedStderr();
    }
    setpunt_modus(regel ? modus_regel : modus_continu);
    setpunt_meld(start, 0, resolutie_van(parm.aantalbits));

    const int sock = verbind(rotctld_poort());
    EXPECT_GE(sock, 0);
    if (!net.empty()) {
        EXPECT_EQ(send(sock, net.data(), net.size(), 0), static_cast<ssize_t>(net.size()));
    }
    int fd = -1;
    if (protocol != serieel_aantal) {
        fd = open(serieel_pad().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(write(fd, serieel.data(), serieel.size()), static_cast<ssize_t>(serieel.size()));
    }

    uint16_t hp = start, op = start;
    if (regel)
        regeling_continu(&sch, &parm, &hp, &op);
    else
        regeling_snelheid_continu(&sch, &parm, &hp, &op);
    r.eind = hp;
    r.pixels = harness_pixels();
    char buf[256];
    ssize_t n = recv(sock, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0)
        r.net_antwoord.assign(buf, static_cast<size_t>(n));
    if (fd >= 0) {
        n = read(fd, buf, sizeof buf);
        if (n > 0)
            r.antwoord.assign(buf, static_cast<size_t>(n));
        close(fd);
    }
    close(sock);
    servers_stoppen();
    setpunt_modus(modus_menu);
    r.rijen = lus_einde(s);
    return r;
}

// The same run sample by sample, apart from what the key column says.
inline void zelfde_run(const lusrun& a, const lusrun& b)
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
