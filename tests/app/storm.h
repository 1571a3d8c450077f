// SPDX-License-Identifier: GPL-2.0-or-later
// A key storm for the whole program: a seeded random key script that visits
// every screen again and again, made so that each key reaches the screen it
// was meant for.  Alongside the script it keeps what the main loop must see:
// the menu keys in order, and the drive settings in force after each visit
// to the settings screen.
//
// How keys are timed: the main loop, the information screen, the Scan
// questions and the settings screen take each key as it comes (1 ms apart);
// a control loop takes one key per sample, so keys for a loop are spaced by
// more than a sample period.  Every mode is left with three Esc a sample
// apart and a long wait: a mode still running when the next menu key comes
// would swallow it, and the test sees that as a menu key missing.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/parm.h"
#include "core/instelcontrole.h"

// A menu key the main loop must handle, when the script sends it, and the
// settings in force after it.
struct storm_menu {
    int toets;
    int64_t tijd_ms;
    struct parm parm;
};

struct storm {
    std::mt19937 rnd;
    std::string script;
    int64_t tijd_ms = 0;           // the script's clock
    struct parm begin;             // the settings at start-up
    struct parm parm;              // the settings in force
    std::vector<storm_menu> menu;  // in the order the main loop must see them
};

constexpr int storm_wacht_na_esc_ms = 60000;

inline bool storm_is_menutoets(int c)
{
    return (c >= '1' && c <= '5') || c == '?';
}

inline int storm_getal(storm& s, int lo, int hi)
{
    return lo + static_cast<int>(s.rnd() % static_cast<unsigned>(hi - lo + 1));
}

inline void storm_plus(storm& s, int64_t ms)
{
    if (ms <= 0)
        return;
    s.script += "+" + std::to_string(ms) + " ";
    s.tijd_ms += ms;
}

inline void storm_code(storm& s, int code)
{
    s.script += "code:" + std::to_string(code) + " ";
}

inline void storm_scan(storm& s, int scan)
{
    s.script += "scan:" + std::to_string(scan) + " ";
}

// A key in `s`, then `ms` on; a key is a plain code or 0x100 | scan.
inline void storm_toets(storm& s, int toets, int64_t ms)
{
    if (toets >= 0x100)
        storm_scan(s, toets & 0xFF);
    else
        storm_code(s, toets);
    storm_plus(s, ms);
}

inline void storm_menutoets(storm& s, int c)
{
    s.menu.push_back({c, s.tijd_ms, s.parm});
    storm_toets(s, c, 1);
}

// Spacing of keys for a control loop: more than one sample period.
inline int64_t storm_sample_ms(const storm& s)
{
    return s.parm.periode / 1000 + 20;
}

// A random key: a plain code 1..255 not in `zonder`, or an extended key of any
// scan code not in `zonder_scan`.
inline int storm_willekeurig(storm& s, const std::vector<int>& zonder, const std::vector<int>& zonder_scan)
{
    for (;;) {
        bool extended = s.rnd() % 3 == 0;
        int c = extended ? storm_getal(s, 0, 255) : storm_getal(s, 1, 255);
        const std::vector<int>& weg = extended ? zonder_scan : zonder;
        bool goed = true;
        for (int w : weg)
            goed = goed && w != c;
        if (goed)
            return extended ? 0x100 | c : c;
    }
}

// Keys in the main loop: anything but the menu keys, arrow runs, Esc storms.
inline void storm_hoofdlus(storm& s)
{
    const std::vector<int> menu = {'1', '2', '3', '4', '5', '?'};
    int n = storm_getal(s, 1, 12);
    for (int k = 0; k < n; k++) {
        switch (s.rnd() % 8) {
        case 0: {
            static const int pijlen[] = {72, 75, 77, 80, 155, 157};
            int pijl = 0x100 | pijlen[s.rnd() % 6];
            for (int r = storm_getal(s, 5, 40); r > 0; r--)
                storm_toets(s, pijl, 1);
            break;
        }
        case 1:
            for (int r = storm_getal(s, 5, 40); r > 0; r--)
                storm_toets(s, 27, 1);
            break;
        case 2:
            storm_plus(s, storm_getal(s, 1, 5000));
            break;
        default:
            storm_toets(s, storm_willekeurig(s, menu, {}), 1);
            break;
        }
    }
}

// Random keys for a control loop for `duur_ms`, never a plain Esc; `pijlen`
// are the keys the loop acts on, sent in runs.
inline void storm_lus(storm& s, int64_t duur_ms, const std::vector<int>& pijlen, const std::vector<int>& zonder_scan)
{
    const int64_t stap = storm_sample_ms(s);
    int64_t eind = s.tijd_ms + duur_ms;
    while (s.tijd_ms < eind) {
        switch (s.rnd() % 6) {
        case 0:
        case 1:
            if (!pijlen.empty()) {
                int pijl = 0x100 | pijlen[s.rnd() % pijlen.size()];
                for (int r = storm_getal(s, 1, 30); r > 0; r--)
                    storm_toets(s, pijl, stap);
                break;
            }
            [[fallthrough]];
        case 2:
            // Quiet: the loop at rest, or in its standby after 5 s.
            storm_plus(s, storm_getal(s, 100, 12000));
            break;
        default:
            storm_toets(s, storm_willekeurig(s, {27}, zonder_scan), storm_getal(s, 1, 4) * stap);
            break;
        }
    }
}

inline void storm_verlaat_lus(storm& s)
{
    const int64_t stap = storm_sample_ms(s);
    for (int k = 0; k < 3; k++)
        storm_toets(s, 27, stap);
    storm_plus(s, storm_wacht_na_esc_ms);
}

// The numeric field of the Scan questions as it takes codes: the keys of one
// answer, a plain Enter or an extended key whose second code is 13 ends it.
struct storm_veld {
    char buffer[4] = {0, 0, 0, 0};
    int n = 0;
    int minimum = 0;
    bool klaar = false;
};

inline void storm_veld_code(storm_veld& v, int code)
{
    signed char c = static_cast<signed char>(code);
    if (c >= '0' && c <= '9' && v.n < 3)
        v.buffer[v.n++] = c;
    if (c == 8 && v.n > 0)
        v.n--;
    v.buffer[v.n] = 0;
    if (c == 13 && v.n > 0 && std::atoi(v.buffer) >= v.minimum)
        v.klaar = true;
}

// Answers for the Scan questions: the direction (any key; an extended key's
// second code already goes to the first field), then the two fields, each
// first with random keys, then cleared and filled in.
inline void storm_scanvragen(storm& s)
{
    storm_veld velden[2];
    velden[0].minimum = 1;
    int v = -1;  // -1: the direction question
    auto voer = [&](int toets) {
        storm_toets(s, toets, 1);
        int codes[2] = {toets >= 0x100 ? 0 : toets, toets & 0xFF};
        for (int k = 0; k < (toets >= 0x100 ? 2 : 1); k++) {
            if (v < 0) {
                v = 0;
                continue;
            }
            storm_veld_code(velden[v], codes[k]);
            if (velden[v].klaar)
                v++;
        }
    };
    static const int richting[] = {'l', 'L', 'r', 'R'};
    voer(s.rnd() % 3 == 0 ? storm_willekeurig(s, {}, {}) : richting[s.rnd() % 4]);
    while (v < 2) {
        const int veld = v;
        for (int k = storm_getal(s, 0, 8); k > 0 && v == veld; k--)
            voer(s.rnd() % 2 ? storm_getal(s, '0', '9') : storm_willekeurig(s, {}, {}));
        if (v != veld)
            continue;
        for (int k = 0; k < 3; k++)
            voer(8);
        for (char c : std::to_string(v == 0 ? storm_getal(s, 1, 12) : storm_getal(s, 0, 3)))
            voer(c);
        voer(13);
    }
}

// The settings screen: random keys (the field under the cursor followed),
// then all nine fields filled in with a chosen set, and Esc.  The set is
// taken if it passes the checks of the whole set; otherwise the first Esc
// warns, the second leaves with the settings unchanged.
inline void storm_instellingen(storm& s)
{
    int veld = 0;
    for (int k = storm_getal(s, 0, 40); k > 0; k--) {
        int t;
        switch (s.rnd() % 4) {
        case 0: t = 0x100 | (s.rnd() % 2 ? 72 : 80); break;
        case 1: t = "0123456789.-\r\b"[s.rnd() % 14]; break;
        default: t = storm_willekeurig(s, {27}, {}); break;
        }
        if (t == (0x100 | 72))
            veld = (veld + aantal_velden - 1) % aantal_velden;
        if (t == (0x100 | 80))
            veld = (veld + 1) % aantal_velden;
        storm_toets(s, t, 1);
    }
    // Down and Up drop a pending edit; then up to the first field.
    storm_toets(s, 0x100 | 80, 1);
    storm_toets(s, 0x100 | 72, 1);
    for (; veld > 0; veld--)
        storm_toets(s, 0x100 | 72, 1);

    struct parm nieuw = s.parm;
    static const uint16_t bits[] = {8, 10, 12, 12, 14};
    static const uint16_t perioden[] = {20000, 40000, 50000, 50000, 65535};
    static const char* const winsten[] = {"0.08", "0.05", "0.12", "0.3", "1"};
    static const char* const pi_winsten[] = {"1", "0.5", "2"};
    static const uint16_t tijden[] = {500, 200, 2000};
    nieuw.aantalbits = bits[s.rnd() % 5];
    nieuw.periode = perioden[s.rnd() % 5];
    nieuw.maxout = static_cast<int16_t>(s.rnd() % 2 ? 102 : 60);
    nieuw.minout = static_cast<int16_t>(s.rnd() % 2 ? -102 : -60);
    std::string tekst[aantal_velden];
    tekst[veld_aantalbits] = std::to_string(nieuw.aantalbits);
    tekst[veld_periode] = std::to_string(nieuw.periode);
    tekst[veld_maxout] = std::to_string(nieuw.maxout);
    tekst[veld_minout] = std::to_string(nieuw.minout);
    tekst[veld_Kpr] = winsten[s.rnd() % 5];
    tekst[veld_Kpl] = winsten[s.rnd() % 5];
    tekst[veld_Kpir] = pi_winsten[s.rnd() % 3];
    tekst[veld_Kpil] = pi_winsten[s.rnd() % 3];
    nieuw.Tpi = tijden[s.rnd() % 3];
    tekst[veld_Tpi] = std::to_string(nieuw.Tpi);
    nieuw.Kpr = std::strtof(tekst[veld_Kpr].c_str(), nullptr);
    nieuw.Kpl = std::strtof(tekst[veld_Kpl].c_str(), nullptr);
    nieuw.Kpir = std::strtof(tekst[veld_Kpir].c_str(), nullptr);
    nieuw.Kpil = std::strtof(tekst[veld_Kpil].c_str(), nullptr);
    for (int k = 0; k < aantal_velden; k++) {
        for (char c : tekst[k])
            storm_toets(s, static_cast<unsigned char>(c), 1);
        storm_toets(s, 13, 1);
        storm_toets(s, 0x100 | 80, 1);
    }
    for (int k = 0; k < 3; k++)
        storm_toets(s, 27, 1);
    struct instelmelding m;
    if (controleer_set(&nieuw, &m))
        s.parm = nieuw;
    s.menu.back().parm = s.parm;
}

// The information screen, closed by any key.  An extended key leaves its
// second code to the main loop: that may be a menu key, returned so that the
// caller goes on with that screen (0: none).
inline int storm_informatie(storm& s)
{
    const std::vector<int> menu = {'1', '2', '3', '4', '?'};
    storm_menutoets(s, '?');
    storm_plus(s, storm_getal(s, 0, 2000));
    int sluit = storm_willekeurig(s, {}, {0, '1', '2', '3', '4', '5', '?'});
    if (s.rnd() % 6 == 0) {
        int m = menu[s.rnd() % menu.size()];
        s.menu.push_back({m, s.tijd_ms, s.parm});
        storm_toets(s, 0x100 | m, 1);
        return m;
    }
    storm_toets(s, sluit, 1);
    return 0;
}

// One visit from the main loop; `toets` is the menu key, already sent when
// `verzonden` is set.
inline int storm_bezoek(storm& s, int toets, bool verzonden)
{
    if (!verzonden && toets != '?')
        storm_menutoets(s, toets);
    const std::vector<int> geen = {};
    switch (toets) {
    case '1':
        storm_scanvragen(s);
        // In the dwell an extended key is read a code at a time: a second
        // code 27 would be an Esc.
        storm_lus(s, storm_getal(s, 0, 90000), geen, {27});
        storm_verlaat_lus(s);
        return 0;
    case '2':
        storm_lus(s, storm_getal(s, 0, 90000), {72, 80}, geen);
        storm_verlaat_lus(s);
        return 0;
    case '3':
        storm_lus(s, storm_getal(s, 0, 90000), {75, 77, 155, 157}, geen);
        storm_verlaat_lus(s);
        return 0;
    case '4':
        storm_instellingen(s);
        return 0;
    default:
        if (verzonden) {
            // The information screen came from an extended key's second code.
            storm_plus(s, storm_getal(s, 0, 2000));
            storm_toets(s, storm_willekeurig(s, {}, {0, '1', '2', '3', '4', '5', '?'}), 1);
            return 0;
        }
        return storm_informatie(s);
    }
}

// The whole script: visits until `duur_ms` of script time, then the main
// loop's keys and the '5' that ends the program.
inline storm storm_maak(uint32_t zaad, int64_t duur_ms)
{
    storm s;
    s.rnd.seed(zaad);
    vul_standaard(&s.parm);
    s.parm.lpt = 4;
    s.parm.lpt_adres = 0;
    s.begin = s.parm;
    storm_plus(s, 100);
    static const int keuzes[] = {'1', '2', '3', '4', '?'};
    int volgende = 0;
    while (s.tijd_ms < duur_ms) {
        bool verzonden = volgende != 0;
        if (!verzonden)
            storm_hoofdlus(s);
        int toets = verzonden ? volgende : keuzes[s.rnd() % 5];
        volgende = storm_bezoek(s, toets, verzonden);
    }
    while (volgende != 0)
        volgende = storm_bezoek(s, volgende, true);
    storm_hoofdlus(s);
    if (s.rnd() % 4 == 0) {
        // The '5' as the second code of an extended key that closes the
        // information screen.
        storm_menutoets(s, '?');
        s.menu.push_back({'5', s.tijd_ms, s.parm});
        storm_toets(s, 0x100 | '5', 1);
    } else {
        storm_menutoets(s, '5');
    }
    return s;
}
