// SPDX-License-Identifier: GPL-2.0-or-later
// SPID's Rot1Prog controller, azimuth only.  Its commands are Rot2Prog's
// 13-byte frames (serial_rot2prog.cpp reads both), but a set counts tenths
// of a degree whatever PH says: clients send whole degrees, H4 '0' and PH 0.
// Status and stop are answered with 5 bytes,
//   'W'  h1 h2 h3  ' '
// the digits as values 0 to 9 of the heading + 360 in whole degrees.  A set
// has no reply; the protocol has no error reply.
#include <cmath>

#include "net/serial_protocol.h"

void rot1prog_status(const rot_toestand& t, std::string& antwoord)
{
    const long h = std::lround(serieel_graden(t)) % 360 + 360;
    const char kader[] = {
        spid_begin,
        static_cast<char>(h / 100),
        static_cast<char>(h / 10 % 10),
        static_cast<char>(h % 10),
        spid_eind,
    };
    antwoord.append(kader, sizeof kader);
}
