// SPDX-License-Identifier: GPL-2.0-or-later
// Yaesu's GS-232A and GS-232B controller commands, one line at a time.  The
// two dialects differ only in how a heading is answered: "+0aaa" against
// "AZ=aaa".  Commands that set nothing get no reply; "?>" answers a command
// the controller does not know, a value out of range and a move that the
// mode of the program does not take.
#include <cmath>
#include <cstdio>

#include "net/serial_protocol.h"

static bool is_spatie(char c)
{
    return c == ' ' || c == '\t';
}

static char hoofdletter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

static std::string_view zonder_spaties(std::string_view s)
{
    while (!s.empty() && is_spatie(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_spatie(s.back()))
        s.remove_suffix(1);
    return s;
}

// Whole degrees, one to three digits, up to `max`.
static bool lees_graden(std::string_view s, int max, int* graden)
{
    int w = 0;
    if (!serieel_geheel(s, 3, &w) || w > max)
        return false;
    *graden = w;
    return true;
}

// "aaa" or "aaa eee": a heading up to 450 degrees (the controller's overlap,
// once round and on) and an elevation up to 180.
static bool lees_doel(std::string_view s, bool met_elevatie, double* az, double* el)
{
    int elevatie = 0;
    int graden = 0;
    if (met_elevatie) {
        size_t spatie = s.find_first_of(" \t");
        if (spatie == std::string_view::npos ||
            !lees_graden(zonder_spaties(s.substr(spatie)), 180, &elevatie))
            return false;
        s = s.substr(0, spatie);
    }
    if (!lees_graden(s, 450, &graden))
        return false;
    *az = graden > 360 ? graden - 360 : graden;
    *el = elevatie;
    return true;
}

// The heading in whole degrees, 0 to 359; the elevation in whole degrees.
static int hele_graden(const rot_toestand& t)
{
    return static_cast<int>(std::lround(serieel_graden(t)) % 360);
}

static int hele_el_graden(const rot_toestand& t)
{
    return static_cast<int>(std::lround(serieel_el_graden(t)));
}

static void meld(std::string& antwoord, bool b, bool azimut, bool elevatie, int az, int el)
{
    char buf[32];
    if (b && azimut && elevatie)
        std::snprintf(buf, sizeof buf, "AZ=%03d  EL=%03d\r\n", az, el);
    else if (b)
        std::snprintf(buf, sizeof buf, azimut ? "AZ=%03d\r\n" : "EL=%03d\r\n", azimut ? az : el);
    else if (azimut && elevatie)
        std::snprintf(buf, sizeof buf, "+0%03d+0%03d\r\n", az, el);
    else
        std::snprintf(buf, sizeof buf, "+0%03d\r\n", azimut ? az : el);
    antwoord += buf;
}

void gs232_tekstregel(serieel_stand& st, const rot_toestand& t, std::string_view tekstregel,
                      std::string& antwoord, rot_aanvraag& aanvraag)
{
    tekstregel = zonder_spaties(tekstregel);
    if (tekstregel.empty())
        return;
    const char opdracht = hoofdletter(tekstregel[0]);
    const std::string_view rest = zonder_spaties(tekstregel.substr(1));
    const bool b = st.protocol == serieel_gs232b;
    double az = 0.0;
    double el = 0.0;
    bool goed = true;     // a command with a form the controller knows
    bool genomen = true;  // and one that the program takes now
    switch (opdracht) {
    case 'C':
        // C: the heading; C2: heading and elevation.
        goed = rest.empty() || rest == "2";
        if (goed)
            meld(antwoord, b, true, !rest.empty(), hele_graden(t), hele_el_graden(t));
        break;
    case 'B':
        goed = rest.empty();
        if (goed)
            meld(antwoord, b, false, true, 0, hele_el_graden(t));
        break;
    case 'M':
    case 'W':
        // W sets the elevation too when the rotator has it; without, it is
        // accepted and ignored.
        goed = lees_doel(rest, opdracht == 'W', &az, &el);
        genomen = goed && serieel_positie(t, opdracht == 'W' && t.elevatie ? as_beide : as_az, az, el, aanvraag);
        break;
    case 'S':
    case 'A':
    case 'E':
        // All stop, azimuth stop, elevation stop.  Without the elevation axis
        // the first two stop the one axis and the last has nothing to stop.
        goed = rest.empty();
        if (opdracht != 'E' || t.elevatie)
            genomen = goed && serieel_stop(t, opdracht == 'S' ? as_beide : opdracht == 'A' ? as_az
                                                                                           : as_el,
                                           aanvraag);
        break;
    case 'U':
    case 'D':
        // Up and down at the speed of R and L; nothing to move without the axis.
        goed = rest.empty();
        if (t.elevatie)
            genomen = goed && serieel_beweeg(t, as_el, static_cast<int16_t>((opdracht == 'U' ? 25 : -25) * st.stap),
                                             aanvraag);
        break;
    case 'R':
    case 'L':
        goed = rest.empty();
        genomen = goed && serieel_beweeg(t, as_az, static_cast<int16_t>((opdracht == 'R' ? 25 : -25) * st.stap),
                                         aanvraag);
        break;
    case 'X':
        // The speed of R and L: X1 a quarter of the largest set speed, X4 all of it.
        goed = rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4';
        if (goed)
            st.stap = static_cast<int8_t>(rest[0] - '0');
        break;
    default:
        goed = false;
        break;
    }
    if (!goed)
        serieel_fout(st, fout_onbekend);
    if (!goed || !genomen)
        antwoord += gs232_onbekend;
}
