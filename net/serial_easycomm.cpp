// SPDX-License-Identifier: GPL-2.0-or-later
// EasyComm II and III, one line of space-separated commands at a time: "AZ"
// and "EL" alone ask for the heading and the elevation, with a number they
// set them; SA and SE stop an axis, MR and ML turn, MU and MD raise and
// lower.  EasyComm III adds the turns at a speed, VR and VL (VU and VD for
// the elevation).  Without the elevation axis its commands are taken
// without effect.  The answers to the questions of a line come together on
// one line ("AZ123.0 EL0.0").  The protocols have no error reply: what the
// program does not know or does not take is left without one, and counted.
#include <cmath>
#include <cstdio>

#include "core/aanvraagbereik.h"
#include "net/rotctld_protocol.h"
#include "net/serial_protocol.h"

// Commands of the protocol for radios, times and ports that a tracker may
// send along: taken without effect, the first ones with a value after their
// name.
static const char* const met_waarde[] = {"UP", "DN", "UM", "DM", "UR", "DR", "OP", "IP", "AN", "ST"};
static const char* const zonder_waarde[] = {"AO", "LO", "VE", "RESET"};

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

// EasyComm III's speed of a V command, 0 to 9999, as a share of the
// largest set speed: clients send a hundred times their share less one
// (50 % as 4900), so 0 to 99 is 1 %, 9900 and up all of it.
static bool lees_snelheid(std::string_view s, int16_t* procent)
{
    int w = 0;
    if (!serieel_geheel(s, 4, &w))
        return false;
    *procent = static_cast<int16_t>(w >= 9900 ? 100 : w / 100 + 1);
    return true;
}

// The answer to one question of a line, after those before it.
static void vraag_bij(std::string& vraag, const char* antwoord)
{
    if (!vraag.empty())
        vraag += ' ';
    vraag += antwoord;
}

// Tenths of a degree, as "AZ123.4" (a full turn reads 0.0).
static void tienden_bij(std::string& vraag, const char* naam, double graden)
{
    char buf[32];
    long tienden = std::lround(graden * 10.0) % 3600;
    std::snprintf(buf, sizeof buf, "%s%ld.%ld", naam, tienden / 10, tienden % 10);
    vraag_bij(vraag, buf);
}

// One word: serieel_geen_fout, or what is wrong with it.  A request joins
// those of the words before it on its line (serieel_samen).
static int8_t woord_lees(int8_t protocol, const rot_toestand& t, std::string_view woord,
                         std::string& vraag, rot_aanvraag& aanvraag)
{
    double w = 0.0;
    int16_t procent = 0;
    bool genomen = true;
    rot_aanvraag nieuw{aanvraag_geen, 0.0, 0, bron_serieel};
    const bool el = t.elevatie;
    if (is_woord(woord, "AZ")) {
        // The heading to a tenth of a degree, 0.0 to 359.9.
        tienden_bij(vraag, "AZ", serieel_graden(t));
    } else if (is_woord(woord, "EL")) {
        tienden_bij(vraag, "EL", serieel_el_graden(t));
    } else if (begint_met(woord, "AZ")) {
        if (!lees_getal(woord.substr(2), &w) || !az_in_bereik(w))
            return fout_onbekend;
        genomen = serieel_positie(t, as_az, w, 0.0, nieuw);
    } else if (begint_met(woord, "EL")) {
        // Without the axis an elevation is accepted and ignored.
        if (!lees_getal(woord.substr(2), &w) || (el ? !el_in_bereik(w, t.el_max) : w < -90.0 || w > 180.0))
            return fout_onbekend;
        if (el)
            genomen = serieel_positie(t, as_el, 0.0, w, nieuw);
    } else if (is_woord(woord, "SA") || is_woord(woord, "SE")) {
        if (el || is_woord(woord, "SA"))
            genomen = serieel_stop(t, !el ? as_beide : is_woord(woord, "SA") ? as_az
                                                                             : as_el,
                                   nieuw);
    } else if (is_woord(woord, "MR") || is_woord(woord, "ML")) {
        // No speed in the command: the largest set speed.
        genomen = serieel_beweeg(t, as_az, is_woord(woord, "MR") ? 100 : -100, nieuw);
    } else if (is_woord(woord, "MU") || is_woord(woord, "MD")) {
        if (el)
            genomen = serieel_beweeg(t, as_el, is_woord(woord, "MU") ? 100 : -100, nieuw);
    } else if (protocol == serieel_easycomm3 && (begint_met(woord, "VR") || begint_met(woord, "VL"))) {
        if (!lees_snelheid(woord.substr(2), &procent))
            return fout_onbekend;
        genomen = serieel_beweeg(t, as_az, begint_met(woord, "VR") ? procent : static_cast<int16_t>(-procent), nieuw);
    } else if (protocol == serieel_easycomm3 && (begint_met(woord, "VU") || begint_met(woord, "VD"))) {
        if (!lees_snelheid(woord.substr(2), &procent))
            return fout_onbekend;
        if (el)
            genomen = serieel_beweeg(t, as_el, begint_met(woord, "VU") ? procent : static_cast<int16_t>(-procent),
                                     nieuw);
    } else if (is_woord(woord, "PARK")) {
        genomen = serieel_park(t, nieuw);
    } else {
        for (const char* kop : met_waarde)
            if (begint_met(woord, kop))
                return serieel_geen_fout;
        for (const char* naam : zonder_waarde)
            if (is_woord(woord, naam))
                return serieel_geen_fout;
        return fout_onbekend;
    }
    if (!genomen)
        return fout_niet_genomen;
    if (nieuw.soort != aanvraag_geen)
        serieel_samen(aanvraag, nieuw);
    return serieel_geen_fout;
}

void easycomm_tekstregel(serieel_stand& st, const rot_toestand& t, std::string_view tekstregel,
                         std::string& antwoord, rot_aanvraag& aanvraag)
{
    std::string vraag;
    // The requests of this line's words joined; the newest line's replaces
    // those before it.
    rot_aanvraag regel{aanvraag_geen, 0.0, 0, bron_serieel};
    size_t i = 0;
    while (i < tekstregel.size()) {
        while (i < tekstregel.size() && (tekstregel[i] == ' ' || tekstregel[i] == '\t'))
            i++;
        size_t begin = i;
        while (i < tekstregel.size() && tekstregel[i] != ' ' && tekstregel[i] != '\t')
            i++;
        if (i == begin)
            continue;
        const int8_t fout = woord_lees(st.protocol, t, tekstregel.substr(begin, i - begin), vraag, regel);
        if (fout != serieel_geen_fout)
            serieel_fout(st, fout);
    }
    if (regel.soort != aanvraag_geen)
        aanvraag = regel;
    if (!vraag.empty())
        antwoord += vraag + '\n';
}
