// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the rotctld line protocol, the least trusted input of the
// program.  The first byte picks the mode and the heading, the rest is split
// into lines as the server splits them (at CR or LF).  On every line: no
// line end inside it, a capability dump ending in "RPRT 0", a position request
// lies in -180..450 degrees (its elevation, if any, in 0 up to the axis's
// stop, and only with the axis), a move request in 1..100 per cent either way, a
// request comes only with "RPRT 0" and only in the mode that takes it, a
// reply that is not empty ends in a line end, and a quit has no reply.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/rotctld_protocol.h"

namespace {

void eis(bool goed, const char* wat, std::string_view regel, const std::string& antwoord)
{
    if (goed) return;
    std::fprintf(stderr, "fuzz_rotctld: %s: line '%.*s', reply '%s'\n", wat, static_cast<int>(regel.size()),
                 regel.data(), antwoord.c_str());
    std::abort();
}

bool eindigt_op(const std::string& s, std::string_view eind)
{
    return s.size() >= eind.size() && s.compare(s.size() - eind.size(), eind.size(), eind) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    rot_toestand t{static_cast<int8_t>(data[0] % 5), static_cast<uint16_t>(data[0] * 16u),
                   static_cast<int16_t>(static_cast<int8_t>(data[0]) / 16), 360.0f / 4096.0f};
    // With the elevation axis for some inputs, of either upper stop.
    if (data[0] & 0x08) {
        t.elevatie = true;
        t.el_max = data[0] & 0x04 ? 180 : 90;
        t.el_positie = static_cast<uint16_t>(data[0] * 4u);
    }
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    while (!rest.empty()) {
        size_t nl = rotctld_tekstregeleinde(rest);
        std::string_view regel = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);

        eis(regel.find_first_of("\r\n") == std::string_view::npos, "a line end inside a line", regel, "");

        std::string antwoord;
        rot_aanvraag a{};
        const bool open = rotctld_antwoord(t, regel, antwoord, a);
        eis(antwoord.empty() || antwoord.back() == '\n', "a reply without a line end", regel, antwoord);
        // An echo holds no blanks inside a word: this is the dump itself.
        if (antwoord.find("Caps dump for model:\t") != std::string::npos)
            eis(eindigt_op(antwoord, "RPRT 0\n") && a.soort == aanvraag_geen, "a capability dump that ends otherwise",
                regel, antwoord);
        if (!open) {
            eis(antwoord.empty() && a.soort == aanvraag_geen, "a quit with a reply or a request", regel, antwoord);
            continue;
        }
        if (a.soort == aanvraag_geen) continue;
        eis(eindigt_op(antwoord, "RPRT 0\n"), "a request without RPRT 0", regel, antwoord);
        eis(t.elevatie || a.as != as_el, "an elevation request without the axis", regel, antwoord);
        if (a.soort == aanvraag_positie && a.as != as_az)
            eis(t.elevatie && std::isfinite(a.el) && a.el >= 0.0 && a.el <= t.el_max, "an elevation out of range", regel,
                antwoord);
        switch (a.soort) {
        case aanvraag_positie:
            eis(std::isfinite(a.az) && a.az >= -180.0 && a.az <= 450.0, "a position outside -180..450", regel, antwoord);
            eis(t.modus == modus_regel, "a position request outside Regel", regel, antwoord);
            break;
        case aanvraag_beweeg:
            eis(std::abs(a.procent) >= 1 && std::abs(a.procent) <= 100, "a move outside 1..100 per cent", regel,
                antwoord);
            eis(t.modus == modus_continu, "a move request outside Continu", regel, antwoord);
            break;
        case aanvraag_stop:
        case aanvraag_park:
            eis(t.modus == modus_regel, "a stop or park request outside Regel", regel, antwoord);
            break;
        case aanvraag_stilstand:
            eis(t.modus == modus_continu, "a speed stop outside Continu", regel, antwoord);
            break;
        default:
            eis(false, "a request of no known kind", regel, antwoord);
        }
    }
    return 0;
}
