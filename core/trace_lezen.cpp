// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/trace_lezen.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "core/aanhaling.h"

namespace {

// Turns the CSV text of a trace back into sample records, checking a row in full before it is
// kept. Control runs from trace_lees, which reads the descriptor, through trace_lezer_voer, which
// cuts the bytes into lines, to tekstregel, which takes the header first and then the rows. All
// progress lives in the trace_lezer: trace_lezer_begin must come first, then any number of pieces,
// then trace_lezer_einde, which works out the sample period from the steps tallied on the way. The
// first error stored there stops the reading for good.
const std::string_view kop = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key";
// A run with the elevation axis: its four columns at the end.
const std::string_view kop_el_deel = ",el_positie,el_snelheid,el_out,el_setpositie";
constexpr int aantal_el_velden = 4;
const std::string_view bom = "\xEF\xBB\xBF";
constexpr int aantal_velden = 10;
constexpr int meeste_velden = aantal_velden + aantal_el_velden;

// A whole number in [laag, hoog], all of `tekst`; false for anything else.
bool getal(std::string_view tekst, long long laag, long long hoog, long long& w)
{
    const char* eind = tekst.data() + tekst.size();
    const auto [p, e] = std::from_chars(tekst.data(), eind, w);
    // The range is tested last because w holds a parsed value only when from_chars succeeded. The
    // test on p refuses trailing bytes: "12x" parses as 12 but stops before eind. Leading spaces
    // and a plus sign are refused by from_chars itself.
    return !tekst.empty() && e == std::errc() && p == eind && w >= laag && w <= hoog;
}

// The key column: empty, a code, 0:scan, or a letter and a set point.
bool sleutel(std::string_view tekst, struct samplerij* r)
{
    r->toets = -1;
    r->bron = 0;
    r->aanvraag = 0;
    if (tekst.empty())
        return true;
    long long w;
    const size_t dubbel = tekst.find(':');
    if (dubbel == std::string_view::npos) {
        if (!getal(tekst, 0, 255, w))
            return false;
        r->toets = static_cast<int32_t>(w);
        return true;
    }
    const std::string_view links = tekst.substr(0, dubbel), rechts = tekst.substr(dubbel + 1);
    if (links == "0") {
        if (!getal(rechts, 0, 255, w))
            return false;
        // Bit 8 keeps an extended scan code apart from the plain codes 0 to 255: "0:72" becomes
        // 0x148, or 328, while "72" stays 72.
        r->toets = static_cast<int32_t>(0x100 | w);
        return true;
    }
    // The range spans both signed and unsigned 16-bit set points. The cast matters because isupper
    // is undefined for a negative char, which a byte above 127 may be.
    if (links.size() != 1 || !std::isupper(static_cast<unsigned char>(links[0])) ||
        !getal(rechts, -32768, 65535, w))
        return false;
    r->bron = links[0];
    r->aanvraag = static_cast<int32_t>(w);
    return true;
}

std::string plaats(const struct trace_lezer* l)
{
    return std::string(l->naam) + " line " + std::to_string(l->nummer) + ": ";
}

bool fout(struct trace_lezer* l, const std::string& tekst)
{
    // Returns false so that a caller can store the message and fail in one statement; a text that
    // is not empty is also what makes later calls refuse to go on.
    l->fout = tekst;
    return false;
}

// One whole line of the trace.
bool tekstregel(struct trace_lezer* l, std::string_view tekst)
{
    if (l->nummer == 1 && tekst.substr(0, bom.size()) == bom)
        tekst.remove_prefix(bom.size());
    if (!tekst.empty() && tekst.back() == '\r')
        tekst.remove_suffix(1);
    if (!l->kop_gehad) {
        // met_el is settled here once and fixes the number of fields that each later row must
        // have, 10 or 14.
        l->met_el = tekst.size() == kop.size() + kop_el_deel.size() && tekst.substr(0, kop.size()) == kop &&
                    tekst.substr(kop.size()) == kop_el_deel;
        if (tekst != kop && !l->met_el)
            return fout(l, std::string(l->naam) + ": not a trace (its first line is not the header " +
                               std::string(kop) + ")");
        l->kop_gehad = true;
        return true;
    }
    if (tekst.empty())
        return true;
    std::string_view velden[meeste_velden];
    const int verwacht = l->met_el ? meeste_velden : aantal_velden;
    int n = 0;
    for (size_t begin = 0;;) {
        const size_t komma = tekst.find(',', begin);
        // Fields past the array are counted but not stored, so a row of 20 fields stays within
        // velden and the message can still give the true number.
        if (n < meeste_velden)
            velden[n] = tekst.substr(begin, komma == std::string_view::npos ? std::string_view::npos : komma - begin);
        ++n;
        if (komma == std::string_view::npos)
            break;
        begin = komma + 1;
    }
    if (n != verwacht)
        return fout(l, plaats(l) + std::to_string(n) + " fields, the header has " + std::to_string(verwacht));
    long long w[9] = {};
    // Both tables are indexed by column; the entries for column 1 are placeholders, as the loop
    // name is looked up instead. The other limits also keep the narrowing casts below from
    // changing a value, so widen them only together with those casts.
    static const long long laag[9] = {0, 0, 1, 0, 0, -32768, -32768, 0, -32768};
    static const long long hoog[9] = {INT64_MAX, 0, UINT32_MAX, 4, 65535, 32767, 32767, 65535, 32767};
    static const char* const kolom[9] = {"t_us", "loop", "sample", "state", "positie",
                                         "snelheid", "out", "setpositie", "setsnelheid"};
    for (int k = 0; k < 9; k++) {
        if (k != 1 && !getal(velden[k], laag[k], hoog[k], w[k]))
            return fout(l, plaats(l) + "bad value " + aanhaling(velden[k]) +
                               " in column " + kolom[k]);
    }
    struct samplerij r {};
    r.lus = lus_van_naam(std::string(velden[1]).c_str());
    if (r.lus < 0)
        return fout(l, plaats(l) + "unknown loop " + aanhaling(velden[1]));
    // Positions run from 0 to aantalpos - 1: with 3600 counts, 3599 passes and 3600 is refused.
    if (w[4] >= l->aantalpos || w[7] >= l->aantalpos)
        return fout(l, plaats(l) + "a position beyond the turn of " + std::to_string(l->aantalpos) + " counts");
    if (!sleutel(velden[9], &r))
        return fout(l, plaats(l) + "bad value " + aanhaling(velden[9]) +
                           " in column key");
    r.t_us = w[0];
    r.sample = static_cast<uint32_t>(w[2]);
    r.state = static_cast<int16_t>(w[3]);
    r.positie = static_cast<uint16_t>(w[4]);
    r.snelheid = static_cast<int16_t>(w[5]);
    r.out = static_cast<int16_t>(w[6]);
    r.setpositie = static_cast<uint16_t>(w[7]);
    r.setsnelheid = static_cast<int16_t>(w[8]);
    if (l->met_el) {
        static const char* const el_kolom[aantal_el_velden] = {"el_positie", "el_snelheid", "el_out",
                                                               "el_setpositie"};
        long long e[aantal_el_velden];
        for (int k = 0; k < aantal_el_velden; k++) {
            const bool positie = k == 0 || k == 3;
            const std::string_view v = velden[aantal_velden + k];
            if (!getal(v, positie ? 0 : -32768, positie ? l->aantalpos - 1 : 32767, e[k]))
                return fout(l, plaats(l) + "bad value " + aanhaling(v) + " in column " +
                                   el_kolom[k]);
        }
        r.el = true;
        r.el_positie = static_cast<uint16_t>(e[0]);
        r.el_snelheid = static_cast<int16_t>(e[1]);
        r.el_out = static_cast<int16_t>(e[2]);
        r.el_setpositie = static_cast<uint16_t>(e[3]);
    }
    // Only directly successive sample numbers give a step, so a gap or a restarted count does not
    // distort the period. The cap at 65535 keeps the index inside the table.
    if (l->heeft_vorige && r.sample == l->vorige.sample + 1 && r.t_us > l->vorige.t_us)
        l->stappen[static_cast<size_t>(std::min<int64_t>(r.t_us - l->vorige.t_us, 65535))]++;
    l->vorige = r;
    l->heeft_vorige = true;
    if (l->rijen)
        l->rijen->push_back(r);
    // The record is a local, so the pointer is good only during the call, and its period is not
    // known yet.
    if (l->bij_rij)
        l->bij_rij(l->ctx, &r);
    return true;
}

}  // namespace

void trace_lezer_begin(struct trace_lezer* l, const char* naam, int16_t aantalpos,
                       std::vector<struct samplerij>* rijen)
{
    l->naam = naam;
    l->aantalpos = aantalpos;
    l->rijen = rijen;
    l->bij_rij = nullptr;
    l->ctx = nullptr;
    // One slot for each step size from 0 to 65535, the last also taking everything larger.
    l->stappen.assign(65536, 0);
    l->heeft_vorige = false;
    l->periode = 50000;
    l->lengte = 0;
    l->nummer = 1;
    l->kop_gehad = false;
    l->met_el = false;
    l->fout.clear();
    l->waarschuwing.clear();
    if (rijen)
        rijen->clear();
}

bool trace_lezer_voer(struct trace_lezer* l, const char* data, size_t n)
{
    if (!l->fout.empty())
        return false;
    for (size_t k = 0; k < n; k++) {
        const char c = data[k];
        if (c == '\n') {
            // The line buffer and its length outlive the call, so a line may be spread over
            // several pieces.
            if (!tekstregel(l, std::string_view(l->tekstregel, l->lengte)))
                return false;
            l->lengte = 0;
            ++l->nummer;
        } else if (l->lengte == trace_tekstregel_max) {
            return fout(l, plaats(l) + "longer than " + std::to_string(trace_tekstregel_max) +
                               " bytes, which no trace row is: " + aanhaling(std::string_view(l->tekstregel, l->lengte + 1)));
        } else {
            l->tekstregel[l->lengte++] = c;
        }
    }
    return true;
}

bool trace_lezer_einde(struct trace_lezer* l)
{
    if (!l->fout.empty())
        return false;
    if (l->lengte > 0) {
        // A lone header without its end of line is still judged as a header, so a trace without
        // rows can pass.
        if (!l->kop_gehad)
            return tekstregel(l, std::string_view(l->tekstregel, l->lengte));
        l->waarschuwing = plaats(l) + "the last row has no end of line (cut off?): left out";
        l->lengte = 0;
    } else if (!l->kop_gehad) {
        // Nothing was read at all: the empty text cannot match the header and yields the usual
        // "not a trace" error.
        return tekstregel(l, "");
    }
    // The sample period: the middle one of the steps of t_us within calls
    // (of n steps in order, the one with n / 2 before it).
    uint64_t aantal = 0;
    for (uint64_t a : l->stappen)
        aantal += a;
    uint64_t voor = 0;
    for (size_t w = 0; w < l->stappen.size() && aantal > 0; w++) {
        voor += l->stappen[w];
        // With steps 400 and 600, aantal / 2 is 1: the running count is 1 at 400, not yet enough,
        // and 2 at 600, so the period is 600. Without any step the loop is skipped and the default
        // stays.
        if (voor > aantal / 2) {
            l->periode = static_cast<uint16_t>(w);
            break;
        }
    }
    // The period is known only now, so the kept rows are filled in afterwards.
    if (l->rijen)
        for (struct samplerij& r : *l->rijen)
            r.periode = l->periode;
    return true;
}

bool trace_lees(int fd, const char* naam, int16_t aantalpos, std::vector<struct samplerij>& rijen,
                std::string& fout_tekst, std::string& waarschuwing)
{
    struct trace_lezer l;
    trace_lezer_begin(&l, naam, aantalpos, &rijen);
    char stuk[1 << 16];
    for (;;) {
        const ssize_t n = read(fd, stuk, sizeof stuk);
        // A signal that interrupts the read is no error; the same read is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fout_tekst = std::string("cannot read the trace ") + naam + ": " + std::strerror(errno);
            return false;
        }
        if (n == 0)
            break;
        if (!trace_lezer_voer(&l, stuk, static_cast<size_t>(n))) {
            // Rows read before the error stay in rijen, so the caller must go by the result and
            // not by whether there are rows.
            fout_tekst = l.fout;
            return false;
        }
    }
    const bool goed = trace_lezer_einde(&l);
    fout_tekst = l.fout;
    waarschuwing = l.waarschuwing;
    return goed;
}
