// SPDX-License-Identifier: GPL-2.0-or-later
// EasyComm II, one line of space-separated commands at a time: "AZ" and "EL"
// alone ask for the heading and the elevation, with a number they set them;
// SA and SE stop an axis, MR and ML turn.  The answers to the questions of a
// line come together on one line ("AZ123.0 EL0.0").  The protocol has no
// error reply: what the program does not take is left without one.
#include <cmath>
#include <cstdio>

#include "net/rotctld_protocol.h"
#include "net/serial_protocol.h"

// Commands of the protocol for the elevation, radios, times and ports that
// a tracker may send along: taken without effect, the first ones with a
// value after their name.
static const char* const met_waarde[] = {"UP", "DN", "UM", "DM", "UR", "DR", "OP", "IP", "AN", "ST"};
static const char* const zonder_waarde[] = {"SE", "MU", "MD", "AO", "LO", "VE", "RESET"};

static bool begint_met(std::string_view woord, std::string_view kop)
{
    if (woord.size() < kop.size())
        return false;
    for (size_t k = 0; k < kop.size(); k++) {
        char c = woord[k];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != kop[k])
            return false;
    }
    return true;
}

static bool is_woord(std::string_view woord, std::string_view naam)
{
    return woord.size() == naam.size() && begint_met(woord, naam);
}

// One word.  False when it is none of the protocol's.
static bool woord_lees(const rot_toestand& t, std::string_view woord, std::string& vraag,
                       rot_aanvraag& aanvraag)
{
    char buf[32];
    double w = 0.0;
    if (is_woord(woord, "AZ")) {
        // The heading to a tenth of a degree, 0.0 to 359.9.
        long tienden = std::lround(serieel_graden(t) * 10.0) % 3600;
        std::snprintf(buf, sizeof buf, "AZ%ld.%ld", tienden / 10, tienden % 10);
    } else if (is_woord(woord, "EL")) {
        std::snprintf(buf, sizeof buf, "EL0.0");
    } else if (begint_met(woord, "AZ")) {
        if (!lees_getal(woord.substr(2), &w) || w < 0.0 || w > 360.0)
            return false;
        serieel_positie(t, w, aanvraag);
        return true;
    } else if (begint_met(woord, "EL")) {
        // An elevation is accepted and ignored: the rotator turns in azimuth only.
        return lees_getal(woord.substr(2), &w) && w >= -90.0 && w <= 180.0;
    } else if (is_woord(woord, "SA")) {
        serieel_stop(t, aanvraag);
        return true;
    } else if (is_woord(woord, "MR") || is_woord(woord, "ML")) {
        // No speed in the protocol: the largest set speed.
        serieel_beweeg(t, is_woord(woord, "MR") ? 100 : -100, aanvraag);
        return true;
    } else if (is_woord(woord, "PARK")) {
        serieel_park(t, aanvraag);
        return true;
    } else {
        for (const char* kop : met_waarde)
            if (begint_met(woord, kop))
                return true;
        for (const char* naam : zonder_waarde)
            if (is_woord(woord, naam))
                return true;
        return false;
    }
    if (!vraag.empty())
        vraag += ' ';
    vraag += buf;
    return true;
}

void easycomm_regel(serieel_stand& st, const rot_toestand& t, std::string_view regel,
                    std::string& antwoord, rot_aanvraag& aanvraag)
{
    std::string vraag;
    size_t i = 0;
    while (i < regel.size()) {
        while (i < regel.size() && (regel[i] == ' ' || regel[i] == '\t'))
            i++;
        size_t begin = i;
        while (i < regel.size() && regel[i] != ' ' && regel[i] != '\t')
            i++;
        if (i > begin && !woord_lees(t, regel.substr(begin, i - begin), vraag, aanvraag))
            serieel_fout(st, fout_onbekend);
    }
    if (!vraag.empty())
        antwoord += vraag + '\n';
}
