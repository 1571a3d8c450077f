// SPDX-License-Identifier: GPL-2.0-or-later
// What every fuzz target of a serial protocol checks, whatever the bytes:
// the replies, the requests and the faults are the same whether the bytes
// come in one read or in pieces; a request is one the mode takes, in range;
// the unfinished command stays within its buffer; and the replies are only
// the protocol's own, each giving the heading of the rotator (never an echo).
//
// Input: one byte of mode (its low bits; bit 7 picks the GS-232B dialect
// where there is one), two bytes of heading in counts of 4096, one byte
// that seeds the sizes of the pieces, then the bytes of the line.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/serial_protocol.h"

struct serieel_fuzz {
    int8_t protocol;
    rot_toestand toestand;
    std::string_view bytes;
    uint8_t zaad;
};

inline void serieel_eis(bool goed, const char* doel, const char* wat, std::string_view bytes)
{
    if (goed)
        return;
    std::fprintf(stderr, "%s: %s (%zu bytes of input)\n", doel, wat, bytes.size());
    std::abort();
}

// The input as the target's protocol; false when it is too short.
inline bool serieel_fuzz_lees(const uint8_t* data, size_t size, int8_t protocol, serieel_fuzz& f)
{
    if (size < 4)
        return false;
    f.protocol = protocol;
    if (protocol == serieel_gs232a && (data[0] & 0x80))
        f.protocol = serieel_gs232b;
    const int8_t modus = static_cast<int8_t>((data[0] & 0x7F) % 5);
    const uint16_t positie = static_cast<uint16_t>((data[1] | data[2] << 8) % 4096);
    f.toestand = rot_toestand{modus, positie, 0, 360.0f / 4096.0f};
    // Half the inputs with the elevation axis, of either upper stop.
    if (data[3] & 0x80) {
        f.toestand.elevatie = true;
        f.toestand.el_max = data[3] & 0x40 ? 180 : 90;
        f.toestand.el_positie = static_cast<uint16_t>((data[1] ^ data[2]) % 1024);
    }
    f.zaad = data[3];
    f.bytes = std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4);
    return true;
}

struct serieel_uitkomst {
    std::string antwoord;
    rot_aanvraag aanvraag{aanvraag_geen, 0.0, 0, bron_serieel};
    uint32_t fouten = 0;
};

// The line read in pieces of 1 to 16 bytes from `zaad` (0: in one read).
inline serieel_uitkomst serieel_fuzz_run(const serieel_fuzz& f, uint32_t zaad, const char* doel)
{
    serieel_stand st = serieel_begin(f.protocol);
    serieel_uitkomst u;
    std::string_view rest = f.bytes;
    do {
        size_t n = rest.size();
        if (zaad != 0) {
            zaad = zaad * 1103515245u + 12345u;
            n = std::min<size_t>(n, 1 + (zaad >> 16) % 16);
        }
        rot_aanvraag a;
        serieel_lees(st, f.toestand, rest.substr(0, n), u.antwoord, a);
        serieel_eis(a.bron == bron_serieel, doel, "a request not from the line", f.bytes);
        serieel_eis(st.lengte <= serieel_max_tekstregel, doel, "the unfinished command outgrew its buffer",
                    f.bytes);
        if (a.soort != aanvraag_geen)
            u.aanvraag = a;
        rest.remove_prefix(n);
    } while (!rest.empty());
    u.fouten = st.fouten;
    return u;
}

// Runs the checks; `antwoorden` says whether the replies are the protocol's own.
inline void serieel_fuzz_check(const serieel_fuzz& f, const char* doel,
                               bool (*antwoorden)(const serieel_fuzz& f, std::string_view antwoord))
{
    const serieel_uitkomst heel = serieel_fuzz_run(f, 0, doel);
    const serieel_uitkomst stukken = serieel_fuzz_run(f, f.zaad | 0x100u, doel);
    serieel_eis(heel.antwoord == stukken.antwoord, doel, "replies differ when read in pieces", f.bytes);
    serieel_eis(heel.fouten == stukken.fouten, doel, "faults differ when read in pieces", f.bytes);
    const rot_aanvraag& a = heel.aanvraag;
    const rot_aanvraag& b = stukken.aanvraag;
    serieel_eis(a.soort == b.soort && a.az == b.az && a.procent == b.procent && a.as == b.as && a.el == b.el, doel,
                "the request differs when read in pieces", f.bytes);
    const rot_toestand& t = f.toestand;
    if (a.soort != aanvraag_geen) {
        serieel_eis(a.as == as_az || a.as == as_el || a.as == as_beide, doel, "a request of no axis", f.bytes);
        serieel_eis(t.elevatie || a.as != as_el, doel, "an elevation request without the axis", f.bytes);
    }
    if (a.soort == aanvraag_positie && a.as != as_az)
        serieel_eis(t.elevatie && a.el >= 0.0 && a.el <= t.el_max, doel, "an elevation out of range", f.bytes);

    const int8_t modus = f.toestand.modus;
    switch (a.soort) {
    case aanvraag_geen:
        break;
    case aanvraag_positie:
        serieel_eis(modus == modus_regel && a.az >= -180.0 && a.az <= 450.0, doel,
                    "a position out of Regel or out of range", f.bytes);
        break;
    case aanvraag_stop:
    case aanvraag_park:
        serieel_eis(modus == modus_regel, doel, "a stop or park out of Regel", f.bytes);
        break;
    case aanvraag_beweeg:
        serieel_eis(modus == modus_continu && a.procent != 0 && a.procent >= -100 && a.procent <= 100,
                    doel, "a turn out of Continu or out of range", f.bytes);
        break;
    case aanvraag_stilstand:
        serieel_eis(modus == modus_continu, doel, "a standstill out of Continu", f.bytes);
        break;
    default:
        serieel_eis(false, doel, "a request of no kind", f.bytes);
    }
    serieel_eis(antwoorden(f, heel.antwoord), doel, "a reply that is not the protocol's", f.bytes);
}

// Whether `antwoord` is a run of the replies in `woorden` (none a prefix of another).
template <size_t N>
bool serieel_reeks(std::string_view antwoord, const std::string (&woorden)[N])
{
    while (!antwoord.empty()) {
        bool gevonden = false;
        for (const std::string& w : woorden) {
            if (antwoord.substr(0, w.size()) == w) {
                antwoord.remove_prefix(w.size());
                gevonden = true;
                break;
            }
        }
        if (!gevonden)
            return false;
    }
    return true;
}
