// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/rotctld_protocol.h"

#include <charconv>
#include <cmath>

#include "core/aanvraagbereik.h"
#include "core/parm.h"

// The limits the rotator reports and holds requests to.
static constexpr double min_az = aanvraag_min_az;
static constexpr double max_az = aanvraag_max_az;
static constexpr double min_el = aanvraag_min_el;

static double max_el(const rot_toestand& t)
{
    return el_bovengrens(t.elevatie, t.el_max);
}

static bool is_wit(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Punctuation of the C locale.
static bool is_leesteken(char c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
           (c >= '{' && c <= '~');
}

size_t rotctld_tekstregeleinde(std::string_view tekst)
{
    return tekst.find_first_of("\r\n");
}

bool rotctld_tekstregel_leeg(std::string_view tekstregel)
{
    for (char c : tekstregel)
        if (!is_wit(c))
            return false;
    return true;
}

// ---------------------------------------------------------------------------

enum rot_opdracht_soort : int8_t {
    opdracht_onbekend,
    opdracht_set_pos,
    opdracht_get_pos,
    opdracht_move,
    opdracht_stop,
    opdracht_park,
    opdracht_get_info,
    opdracht_get_status,
    opdracht_dump_state,
    opdracht_dump_caps,
    opdracht_quit,
};

struct rot_opdracht {
    char kort;         // short form, 0 for none
    const char* lang;  // long form without the backslash
    int8_t soort;
    int8_t aantal_args;
};

static const rot_opdracht opdrachten[] = {
    {'P', "set_pos", opdracht_set_pos, 2},
    {'p', "get_pos", opdracht_get_pos, 0},
    {'M', "move", opdracht_move, 2},
    {'S', "stop", opdracht_stop, 0},
    {'K', "park", opdracht_park, 0},
    {'_', "get_info", opdracht_get_info, 0},
    {'s', "get_status", opdracht_get_status, 0},
    {0, "dump_state", opdracht_dump_state, 0},
    {'1', "dump_caps", opdracht_dump_caps, 0},
    {'q', "quit", opdracht_quit, 0},
    {'Q', "quit", opdracht_quit, 0},
};

static const rot_opdracht* zoek_opdracht(std::string_view woord)
{
    for (const rot_opdracht& o : opdrachten) {
        if (woord.size() == 1 && woord[0] == o.kort)
            return &o;
        if (woord.size() > 1 && woord[0] == '\\' && woord.substr(1) == o.lang)
            return &o;
    }
    return nullptr;
}

// Up to `max` whitespace-separated words of `s`; *teveel when there are more.
static int splits(std::string_view s, std::string_view* woorden, int max, bool* teveel)
{
    int n = 0;
    size_t i = 0;
    *teveel = false;
    for (;;) {
        while (i < s.size() && is_wit(s[i]))
            i++;
        if (i == s.size())
            return n;
        size_t begin = i;
        while (i < s.size() && !is_wit(s[i]))
            i++;
        if (n == max) {
            *teveel = true;
            return n;
        }
        woorden[n++] = s.substr(begin, i - begin);
    }
}

// Fixed decimals, without regard to the locale.
static std::string getal_tekst(double w, int decimalen)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, w, std::chars_format::fixed, decimalen);
    return std::string(buf, r.ptr);
}

// The reply being built: in the plain mode a bare value per line and
// "RPRT n" only for set commands and errors; in the extended mode an echo of
// the command, "Key: value" items and always "RPRT n", joined by `scheiding`.
struct antwoord_bouw {
    std::string& uit;
    bool uitgebreid;
    char scheiding;
    bool eerste;
};

static void item(antwoord_bouw& b, const char* sleutel, const std::string& waarde)
{
    if (b.uitgebreid) {
        if (!b.eerste)
            b.uit += b.scheiding;
        b.uit += sleutel;
        b.uit += waarde;
    } else {
        b.uit += waarde;
        b.uit += '\n';
    }
    b.eerste = false;
}

static void rprt(antwoord_bouw& b, int16_t fout, bool get)
{
    if (!b.uitgebreid && get && fout == 0)
        return;
    if (b.uitgebreid && !b.eerste)
        b.uit += b.scheiding;
    b.uit += "RPRT ";
    b.uit += std::to_string(fout == 0 ? 0 : -fout);
    b.uit += '\n';
}

static void dump_state(antwoord_bouw& b, const rot_toestand& t)
{
    if (b.uitgebreid) {
        item(b, "rotctld Protocol Ver: ", "1");
        item(b, "Rotor Model: ", "1");
        item(b, "Minimum Azimuth: ", getal_tekst(min_az, 6));
        item(b, "Maximum Azimuth: ", getal_tekst(max_az, 6));
        item(b, "Minimum Elevation: ", getal_tekst(min_el, 6));
        item(b, "Maximum Elevation: ", getal_tekst(max_el(t), 6));
        item(b, "South Zero: ", "0");
    } else {
        item(b, "", "1");
        item(b, "", "1");
        item(b, "", "min_az=" + getal_tekst(min_az, 6));
        item(b, "", "max_az=" + getal_tekst(max_az, 6));
        item(b, "", "min_el=" + getal_tekst(min_el, 6));
        item(b, "", "max_el=" + getal_tekst(max_el(t), 6));
        item(b, "", "south_zero=0");
    }
    item(b, "", t.elevatie ? "rot_type=AzEl" : "rot_type=Az");
    item(b, "", "done");
}

// What this rotator is and can do, line by line in the form of Hamlib's
// capability dump: an azimuth that turns, and the elevation between its
// stops when the axis is there (without it the elevation range is there for
// trackers that steer both), positions to set and read, moves, stop, park.
static void dump_caps(antwoord_bouw& b, const rot_toestand& t)
{
    const std::string regels[] = {
        "Caps dump for model:\t1",
        "Model name:\t\tQuintara",
        "Mfg name:\t\tPelmark",
        std::string("Backend version:\t") + versietekst,
        "Backend status:\t\tStable",
        t.elevatie ? "Rot type:\t\tAz-El" : "Rot type:\t\tAzimuth",
        "Port type:\t\tNetwork link",
        t.elevatie ? "Status flags: MOVING MOVING_AZ MOVING_LEFT MOVING_RIGHT MOVING_EL MOVING_UP MOVING_DOWN "
                   : "Status flags: MOVING MOVING_AZ MOVING_LEFT MOVING_RIGHT ",
        "Get functions: ",
        "Set functions: ",
        "Get level: ",
        "Set level: ",
        "Get parameters: ",
        "Set parameters: ",
        "Min Azimuth:\t\t" + getal_tekst(min_az, 2),
        "Max Azimuth:\t\t" + getal_tekst(max_az, 2),
        "Min Elevation:\t\t" + getal_tekst(min_el, 2),
        "Max Elevation:\t\t" + getal_tekst(max_el(t), 2),
        "Can set Position:\tY",
        "Can get Position:\tY",
        "Can Stop:\t\tY",
        "Can Park:\t\tY",
        "Can Reset:\t\tN",
        "Can Move:\t\tY",
        "Can get Info:\t\tY",
        "Can get Status:\t\tY",
        "Can set Func:\tN",
        "Can get Func:\tN",
        "Can set Level:\tN",
        "Can get Level:\tN",
        "Can set Param:\tN",
        "Can get Param:\tN",
        "",
        "Overall backend warnings: 0",
    };
    for (const std::string& r : regels)
        item(b, "", r);
}

static std::string status_vlaggen(const rot_toestand& t)
{
    std::string v;
    if (t.snelheid != 0 || t.el_snelheid != 0)
        v = "MOVING ";
    if (t.snelheid != 0)
        v += t.snelheid > 0 ? "MOVING_AZ MOVING_RIGHT " : "MOVING_AZ MOVING_LEFT ";
    if (t.el_snelheid != 0)
        v += t.el_snelheid > 0 ? "MOVING_EL MOVING_UP " : "MOVING_EL MOVING_DOWN ";
    return v;
}

// set_pos: parse, check the limits, then the mode.
static int16_t set_pos(const rot_toestand& t, const std::string_view* args, rot_aanvraag& a)
{
    double az = 0.0;
    double el = 0.0;
    if (!lees_getal(args[0], &az) || !lees_getal(args[1], &el))
        return rprt_einval;
    if (!az_in_bereik(az) || !el_in_bereik(el, max_el(t)))
        return rprt_elimit;
    if (!modus_neemt(t.modus, aanvraag_positie))
        return rprt_enavail;
    // Without the elevation axis an elevation in range is accepted and
    // ignored: the rotator turns in azimuth only.
    a.soort = aanvraag_positie;
    a.az = az;
    if (t.elevatie) {
        a.as = as_beide;
        a.el = el;
    }
    return 0;
}

static int16_t move(const rot_toestand& t, const std::string_view* args, rot_aanvraag& a)
{
    int16_t richting = 0;
    int16_t procent = 0;
    if (!lees_geheel(args[0], &richting) || !lees_geheel(args[1], &procent))
        return rprt_einval;
    const bool az = richting == beweeg_links || richting == beweeg_rechts;
    const bool el = t.elevatie && (richting == beweeg_op || richting == beweeg_neer);
    if ((!az && !el) || procent < 1 || !procent_in_bereik(procent))
        return rprt_einval;
    if (!modus_neemt(t.modus, aanvraag_beweeg))
        return rprt_enavail;
    a.soort = aanvraag_beweeg;
    a.as = az ? as_az : as_el;
    a.procent = richting == beweeg_rechts || richting == beweeg_op ? procent : static_cast<int16_t>(-procent);
    return 0;
}

static int16_t stop(const rot_toestand& t, rot_aanvraag& a)
{
    a.soort = stop_in(t.modus);
    a.as = as_beide;
    return a.soort == aanvraag_geen ? rprt_enavail : 0;
}

static int16_t park(const rot_toestand& t, rot_aanvraag& a)
{
    if (!modus_neemt(t.modus, aanvraag_park))
        return rprt_enavail;
    a.soort = aanvraag_park;
    a.as = as_beide;
    return 0;
}

bool rotctld_antwoord(const rot_toestand& t, std::string_view tekstregel, std::string& antwoord,
                      rot_aanvraag& aanvraag)
{
    aanvraag = rot_aanvraag{aanvraag_geen, 0.0, 0, bron_net};

    if (rotctld_tekstregel_leeg(tekstregel))
        return true;
    size_t i = 0;
    while (is_wit(tekstregel[i]))
        i++;

    // '+' or another punctuation character before the command: the extended
    // reply, with that character between its items ('+' for a newline).
    antwoord_bouw b{antwoord, false, '\n', true};
    char c = tekstregel[i];
    if (is_leesteken(c) && c != '\\' && c != '?' && c != '_' && c != '#') {
        b.uitgebreid = true;
        b.scheiding = c == '+' ? '\n' : c;
        i++;
        while (i < tekstregel.size() && is_wit(tekstregel[i]))
            i++;
    }

    size_t eind = i;
    while (eind < tekstregel.size() && !is_wit(tekstregel[eind]))
        eind++;
    const rot_opdracht* o = zoek_opdracht(tekstregel.substr(i, eind - i));
    if (o == nullptr) {
        b.uit += "RPRT -4\n";
        return true;
    }
    if (o->soort == opdracht_quit)
        return false;

    // The words after the command, a few more than any command takes so that
    // the echo shows what came.
    std::string_view args[4];
    bool teveel = false;
    int n = splits(tekstregel.substr(eind), args, 4, &teveel);

    if (b.uitgebreid) {
        b.uit += o->lang;
        b.uit += ':';
        for (int k = 0; k < n; k++) {
            b.uit += ' ';
            b.uit += args[k];
        }
        if (teveel)
            b.uit += " ...";
        b.eerste = false;
    }

    // A missing or a surplus argument is an error at once: the reply never
    // waits for another line.
    if (n != o->aantal_args || teveel) {
        rprt(b, rprt_einval, false);
        return true;
    }

    int16_t fout = 0;
    bool get = false;
    switch (o->soort) {
    case opdracht_set_pos:
        fout = set_pos(t, args, aanvraag);
        break;
    case opdracht_move:
        fout = move(t, args, aanvraag);
        break;
    case opdracht_stop:
        fout = stop(t, aanvraag);
        break;
    case opdracht_park:
        fout = park(t, aanvraag);
        break;
    case opdracht_get_pos:
        get = true;
        item(b, "Azimuth: ", getal_tekst(static_cast<double>(t.positie) * t.resolutie, 2));
        item(b, "Elevation: ", getal_tekst(static_cast<double>(t.el_positie) * t.resolutie, 2));
        break;
    case opdracht_get_info:
        get = true;
        item(b, "Info: ", std::string("Quintara ") + versietekst);
        break;
    case opdracht_get_status:
        get = true;
        item(b, "Status flags: ", status_vlaggen(t));
        break;
    case opdracht_dump_state:
        get = true;
        dump_state(b, t);
        break;
    case opdracht_dump_caps:
        // Ends in "RPRT 0" in the plain form too.
        dump_caps(b, t);
        break;
    default:
        break;
    }
    rprt(b, fout, get);
    return true;
}
