// SPDX-License-Identifier: GPL-2.0-or-later
// SPID's Rot2Prog controller: binary frames.  A command is 13 bytes,
//   'W'  H1 H2 H3 H4  PH  V1 V2 V3 V4  PV  K  ' '
// with K 0x2F set (H and V the ASCII digits of PH pulses a degree times
// azimuth + 360, and of PV times elevation + 360), 0x1F status and 0x0F
// stop.  Status and stop are answered with 12 bytes,
//   'W'  h1 h2 h3 h4  PH  v1 v2 v3 v4  PV  ' '
// with the digits as values 0 to 9 of azimuth + 360 in tenths of a degree.
// A set has no reply; the protocol has no error reply.  Bytes that are not
// a frame are dropped up to the next 'W' that starts one.
#include <cmath>

#include "net/serial_protocol.h"

// A command frame and its reply.
static constexpr int rot2prog_opdracht = 13;
static constexpr int rot2prog_antwoord = 12;
static constexpr char begin_kader = 'W';
static constexpr char eind_kader = ' ';
static constexpr char opdracht_stop = 0x0F;
static constexpr char opdracht_status = 0x1F;
static constexpr char opdracht_zet = 0x2F;
// Pulses a degree in the replies: a tenth of a degree.  Clients take it for
// the digits of their next set; 0 would make them send only zeros.
static constexpr char pulsen = 10;
// The range of the rotator in a set, the overlap included.
static constexpr double min_az = -180.0;
static constexpr double max_az = 540.0;

static void status(const rot_toestand& t, std::string& antwoord)
{
    const long h = std::lround(serieel_graden(t) * 10.0) % 3600 + 3600;
    const char kader[rot2prog_antwoord] = {
        begin_kader,
        static_cast<char>(h / 1000), static_cast<char>(h / 100 % 10),
        static_cast<char>(h / 10 % 10), static_cast<char>(h % 10),
        pulsen,
        3, 6, 0, 0,   // elevation 0
        pulsen,
        eind_kader,
    };
    antwoord.append(kader, sizeof kader);
}

// The azimuth of a set frame; false when its digits or its pulses are no number.
static bool doel(const char* kader, double* az)
{
    int h = 0;
    for (int k = 1; k <= 4; k++) {
        if (kader[k] < '0' || kader[k] > '9')
            return false;
        h = h * 10 + (kader[k] - '0');
    }
    const int ph = static_cast<unsigned char>(kader[5]);
    if (ph == 0)
        return false;
    double w = static_cast<double>(h) / ph - 360.0;
    if (w < min_az || w > max_az)
        return false;
    if (w < 0.0)
        w += 360.0;
    else if (w > 360.0)
        w -= 360.0;
    *az = w;
    return true;
}

static void kader_lees(serieel_stand& st, const rot_toestand& t, const char* kader,
                       std::string& antwoord, rot_aanvraag& aanvraag)
{
    double az = 0.0;
    switch (kader[11]) {
    case opdracht_stop:
        serieel_stop(t, aanvraag);
        status(t, antwoord);
        break;
    case opdracht_status:
        status(t, antwoord);
        break;
    case opdracht_zet:
        if (doel(kader, &az))
            serieel_positie(t, az, aanvraag);
        else
            serieel_fout(st, fout_onbekend);
        break;
    default:
        serieel_fout(st, fout_onbekend);
        break;
    }
}

void rot2prog_lees(serieel_stand& st, const rot_toestand& t, std::string_view in,
                   std::string& antwoord, rot_aanvraag& aanvraag)
{
    for (char c : in) {
        if (st.lengte == 0 && c != begin_kader) {
            // One fault for a run of bytes between frames.
            if (!st.overslaan)
                serieel_fout(st, fout_kader);
            st.overslaan = true;
            continue;
        }
        st.overslaan = false;
        st.buf[st.lengte++] = c;
        if (st.lengte < rot2prog_opdracht)
            continue;
        if (st.buf[rot2prog_opdracht - 1] == eind_kader) {
            kader_lees(st, t, st.buf, antwoord, aanvraag);
            st.lengte = 0;
            continue;
        }
        // No frame ends here: it starts again at the next 'W' in the bytes
        // (a frame holds no other 'W', so a frame cut short by a client
        // that went away costs only itself).
        serieel_fout(st, fout_kader);
        uint16_t k = 1;
        while (k < rot2prog_opdracht && st.buf[k] != begin_kader)
            k++;
        st.lengte = static_cast<uint16_t>(rot2prog_opdracht - k);
        for (uint16_t j = 0; j < st.lengte; j++)
            st.buf[j] = st.buf[k + j];
    }
}
