// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/serial_protocol.h"

#include <cstring>

#include "core/aanvraagbereik.h"

// Turns the bytes of a serial client into reply bytes and at most one set-point request per call.
// serieel_lees clears the request, then hands the bytes to the frame reader of the SPID protocols
// or to the line splitter here, which passes each finished line to its protocol's handler. The
// request builders check mode, axes and range against the rotator's state and write the request
// only when they accept it. Unfinished input lives in serieel_stand, so serieel_begin must come
// before the first read. The name table is indexed by serieel_soort and must keep that enum's
// order.
static const char* const namen[serieel_aantal] = {"gs232a", "gs232b", "easycomm2", "rot2prog",
                                                  "easycomm3", "rot1prog"};

serieel_stand serieel_begin(int8_t protocol)
{
    serieel_stand st;
    std::memset(&st, 0, sizeof st);
    st.protocol = protocol;
    st.stap = 4;
    return st;
}

const char* serieel_naam(int8_t protocol)
{
    return protocol >= 0 && protocol < serieel_aantal ? namen[protocol] : "?";
}

int8_t serieel_van_naam(std::string_view naam)
{
    for (int8_t k = 0; k < serieel_aantal; k++)
        if (naam == namen[k])
            return k;
    return serieel_aantal;
}

double serieel_graden(const rot_toestand& t)
{
    return static_cast<double>(t.positie) * static_cast<double>(t.resolutie);
}

bool serieel_geheel(std::string_view s, int cijfers, int* waarde)
{
    // The length limit also bounds the sum below: four digits give at most 9999, while ten could
    // overflow an int. A sign or a space fails the digit test, and `waarde` is then left as it
    // was.
    if (s.empty() || s.size() > static_cast<size_t>(cijfers))
        return false;
    int w = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        w = w * 10 + (c - '0');
    }
    *waarde = w;
    return true;
}

void serieel_fout(serieel_stand& st, int8_t fout)
{
    st.fouten++;
    st.laatste_fout = fout;
}

void serieel_afbreken(serieel_stand& st)
{
    // An over-long line being dropped has lengte 0 and was counted when it overflowed, so it is
    // not counted again here. The GS-232 speed step survives.
    if (st.lengte > 0)
        serieel_fout(st, fout_afgebroken);
    st.lengte = 0;
    st.overslaan = false;
}

// Elevation is scaled by the same resolutie as the heading, so both positions must be in equal
// steps.
double serieel_el_graden(const rot_toestand& t)
{
    return static_cast<double>(t.el_positie) * static_cast<double>(t.resolutie);
}

// Whether the rotator has the axes `as` names.
static bool heeft(const rot_toestand& t, int8_t as)
{
    return as == as_az || t.elevatie;
}

bool serieel_positie(const rot_toestand& t, int8_t as, double az, double el, rot_aanvraag& aanvraag)
{
    if (!modus_neemt(t.modus, aanvraag_positie) || !heeft(t, as))
        return false;
    // Only an axis that is steered is checked; the value passed for the other one is ignored and
    // stored as 0.
    if ((as != as_el && !az_in_bereik(az)) || (as != as_az && !el_in_bereik(el, t.el_max)))
        return false;
    aanvraag = rot_aanvraag{aanvraag_positie, as == as_el ? 0.0 : az, 0, bron_serieel, as, as == as_az ? 0.0 : el};
    return true;
}

bool serieel_park(const rot_toestand& t, rot_aanvraag& aanvraag)
{
    if (!modus_neemt(t.modus, aanvraag_park))
        return false;
    aanvraag = rot_aanvraag{aanvraag_park, 0.0, 0, bron_serieel, as_beide, 0.0};
    return true;
}

bool serieel_beweeg(const rot_toestand& t, int8_t as, int16_t procent, rot_aanvraag& aanvraag)
{
    if (!modus_neemt(t.modus, aanvraag_beweeg) || !procent_in_bereik(procent) || !heeft(t, as))
        return false;
    aanvraag = rot_aanvraag{aanvraag_beweeg, 0.0, procent, bron_serieel, as, 0.0};
    return true;
}

bool serieel_stop(const rot_toestand& t, int8_t as, rot_aanvraag& aanvraag)
{
    // as_beide passes even without an elevation axis, unlike in serieel_beweeg; the stop frame of
    // Rot1Prog relies on that.
    const int8_t soort = stop_in(t.modus);
    // A stop of both axes is one of every axis there is.
    if (soort == aanvraag_geen || (as == as_el && !t.elevatie))
        return false;
    aanvraag = rot_aanvraag{soort, 0.0, 0, bron_serieel, as, 0.0};
    return true;
}

void serieel_samen(rot_aanvraag& aanvraag, const rot_aanvraag& nieuw)
{
    // Speeds never join, since a request holds one procent for its axes. Azimuth 120 followed by
    // elevation 30 becomes one position request for both; two azimuths leave the later.
    const bool een_as = (aanvraag.as == as_az && nieuw.as == as_el) || (aanvraag.as == as_el && nieuw.as == as_az);
    if (aanvraag.soort != nieuw.soort || nieuw.soort == aanvraag_beweeg || !een_as) {
        aanvraag = nieuw;
        return;
    }
    const rot_aanvraag& az = aanvraag.as == as_az ? aanvraag : nieuw;
    const rot_aanvraag& el = aanvraag.as == as_el ? aanvraag : nieuw;
    // `az` or `el` refers to `aanvraag` itself, so the new record is built whole before it is
    // assigned.
    aanvraag = rot_aanvraag{nieuw.soort, az.az, 0, nieuw.bron, as_beide, el.el};
}

// GS-232 and EasyComm: lines ended by CR or LF (a CR LF pair makes an empty
// line, which is nothing).  A line longer than serieel_max_tekstregel is dropped
// up to its end; GS-232 then answers its error once.
static void lees_tekstregels(serieel_stand& st, const rot_toestand& t, std::string_view in,
                             std::string& antwoord, rot_aanvraag& aanvraag)
{
    const bool gs232 = st.protocol == serieel_gs232a || st.protocol == serieel_gs232b;
    for (char c : in) {
        if (c == '\r' || c == '\n') {
            if (st.overslaan) {
                st.overslaan = false;
                if (gs232)
                    antwoord += gs232_onbekend;
            } else if (gs232) {
                gs232_tekstregel(st, t, std::string_view(st.buf, st.lengte), antwoord, aanvraag);
            } else {
                easycomm_tekstregel(st, t, std::string_view(st.buf, st.lengte), antwoord, aanvraag);
            }
            st.lengte = 0;
        } else if (!st.overslaan) {
            // A line of exactly 128 bytes still fits; byte 129 discards it and counts one fault,
            // and later bytes are skipped until CR or LF.
            if (st.lengte == serieel_max_tekstregel) {
                st.overslaan = true;
                st.lengte = 0;
                serieel_fout(st, fout_te_lang);
            } else {
                st.buf[st.lengte++] = c;
            }
        }
    }
}

void serieel_lees(serieel_stand& st, const rot_toestand& t, std::string_view in,
                  std::string& antwoord, rot_aanvraag& aanvraag)
{
    // Cleared once per call, not per command: a refused command later in `in` leaves an earlier
    // accepted request standing.
    aanvraag = rot_aanvraag{aanvraag_geen, 0.0, 0, bron_serieel};
    if (st.protocol == serieel_rot2prog || st.protocol == serieel_rot1prog)
        spid_lees(st, t, in, antwoord, aanvraag);
    else
        lees_tekstregels(st, t, in, antwoord, aanvraag);
}
