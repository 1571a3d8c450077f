// SPDX-License-Identifier: GPL-2.0-or-later
// SPID's Rot2Prog controller: binary frames.  A command is 13 bytes,
//   'W'  H1 H2 H3 H4  PH  V1 V2 V3 V4  PV  K  ' '
// with K 0x2F set (H and V the ASCII digits of PH pulses a degree times
// azimuth + 360, and of PV times elevation + 360), 0x1F status and 0x0F
// stop.  Status and stop are answered with 12 bytes,
//   'W'  h1 h2 h3 h4  PH  v1 v2 v3 v4  PV  ' '
// with the digits as values 0 to 9 of azimuth + 360 in tenths of a degree.
// A set has no reply; the protocol has no error reply.  Bytes that are not
// a frame are dropped up to the next 'W' that starts one.  Rot1Prog's
// frames have the same form (serial_rot1prog.cpp).
#include <cmath>

#include "net/serial_protocol.h"

// A command frame and the reply.
static constexpr int spid_opdracht = 13;
static constexpr int rot2prog_antwoord = 12;
// Pulses a degree in the replies: a tenth of a degree.  Clients take it for
// the digits of their next set; 0 would make them send only zeros.
static constexpr char pulsen = 10;
// The range of the rotator in a set, the overlap included.
static constexpr double min_az = -180.0;
static constexpr double max_az = 540.0;

static void status(const rot_toestand& t, std::string& antwoord)
{
    const long h = std::lround(serieel_graden(t) * 10.0) % 3600 + 3600;
    const long v = std::lround(serieel_el_graden(t) * 10.0) + 3600;
    const char kader[rot2prog_antwoord] = {
        spid_begin,
        static_cast<char>(h / 1000),
        static_cast<char>(h / 100 % 10),
        static_cast<char>(h / 10 % 10),
        static_cast<char>(h % 10),
        pulsen,
        static_cast<char>(v / 1000),
        static_cast<char>(v / 100 % 10),
        static_cast<char>(v / 10 % 10),
        static_cast<char>(v % 10),
        pulsen,
        spid_eind,
    };
    antwoord.append(kader, sizeof kader);
}

// The degrees of the four digits at `cijfers` of a set frame; false when
// they or the pulses are no number.
static bool graden(const char* cijfers, int pulsen_graad, double* w)
{
    int h = 0;
    if (!serieel_geheel(std::string_view(cijfers, 4), 4, &h) || pulsen_graad == 0)
        return false;
    *w = static_cast<double>(h) / pulsen_graad - 360.0;
    return true;
}

// The azimuth of a set frame; false when its digits or its pulses are no number.
static bool doel(const char* kader, int pulsen_graad, double* az)
{
    double w = 0.0;
    if (!graden(kader + 1, pulsen_graad, &w) || w < min_az || w > max_az)
        return false;
    if (w < 0.0)
        w += 360.0;
    else if (w > 360.0)
        w -= 360.0;
    *az = w;
    return true;
}

// One frame.  Rot1Prog's sets count tenths of a degree whatever PH says
// (clients send 0 there), and its replies are its own.
static void kader_lees(serieel_stand& st, const rot_toestand& t, const char* kader,
                       std::string& antwoord, rot_aanvraag& aanvraag)
{
    const bool rot1 = st.protocol == serieel_rot1prog;
    const int pulsen_graad = rot1 ? pulsen : static_cast<unsigned char>(kader[5]);
    double az = 0.0;
    switch (kader[11]) {
    case spid_stop:
        if (!serieel_stop(t, as_beide, aanvraag))
            serieel_fout(st, fout_niet_genomen);
        [[fallthrough]];
    case spid_status:
        if (rot1)
            rot1prog_status(t, antwoord);
        else
            status(t, antwoord);
        break;
    case spid_zet: {
        // The elevation of a set, with the axis: outside its stops the set
        // is refused as a whole.
        double el = 0.0;
        const bool met_el = t.elevatie && !rot1;
        if (!doel(kader, pulsen_graad, &az) ||
            (met_el && !graden(kader + 6, static_cast<unsigned char>(kader[10]), &el)))
            serieel_fout(st, fout_onbekend);
        else if (!serieel_positie(t, met_el ? as_beide : as_az, az, el, aanvraag))
            serieel_fout(st, met_el && (el < 0.0 || el > t.el_max) ? fout_onbekend : fout_niet_genomen);
        break;
    }
    default:
        serieel_fout(st, fout_onbekend);
        break;
    }
}

void spid_lees(serieel_stand& st, const rot_toestand& t, std::string_view in,
               std::string& antwoord, rot_aanvraag& aanvraag)
{
    for (char c : in) {
        if (st.lengte == 0 && c != spid_begin) {
            // One fault for a run of bytes between frames.
            if (!st.overslaan)
                serieel_fout(st, fout_kader);
            st.overslaan = true;
            continue;
        }
        st.overslaan = false;
        st.buf[st.lengte++] = c;
        if (st.lengte < spid_opdracht)
            continue;
        if (st.buf[spid_opdracht - 1] == spid_eind) {
            kader_lees(st, t, st.buf, antwoord, aanvraag);
            st.lengte = 0;
            continue;
        }
        // No frame ends here: it starts again at the next 'W' in the bytes
        // (a frame holds no other 'W', so a frame cut short by a client
        // that went away costs only itself).
        serieel_fout(st, fout_kader);
        uint16_t k = 1;
        while (k < spid_opdracht && st.buf[k] != spid_begin)
            k++;
        st.lengte = static_cast<uint16_t>(spid_opdracht - k);
        for (uint16_t j = 0; j < st.lengte; j++)
            st.buf[j] = st.buf[k + j];
    }
}
