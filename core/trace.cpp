// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/trace.h"

#include <cstdlib>

#include "core/samplerij.h"
#include "core/uitvoer.h"

namespace {

// Written out when this much is held.
constexpr size_t trace_buffer = 1 << 16;
// On the real clock rows wait at most this long (of the loops' clock).
constexpr int64_t trace_wacht_us = 500000;

// While aan is set, stroom decides where rows go: to that stream, or to bestand when it is null.
bool aan = false;
FILE* stroom = nullptr;  // trace_naar
struct uitvoer bestand;
bool echt = false;
// The t_us of the row that last triggered a write from trace_schrijf; writes by trace_bewaar leave
// it alone.
int64_t bewaard_us = 0;
std::string rijen;
// Once set it stops all further writing, until trace_open succeeds or trace_naar is called.
std::string fout;

bool met_el = false;

void kop()
{
    rijen = "t_us,loop,sample,state,positie,snelheid,out,setpositie,setsnelheid,key";
    if (met_el) rijen += ",el_positie,el_snelheid,el_out,el_setpositie";
    rijen += '\n';
}

void schrijf_uit()
{
    if (rijen.empty()) return;
    if (!fout.empty()) {
        // Failed before: nothing more is written.
    } else if (stroom) {
        // Flushed each time, so that a full disk shows up at this write and not only at the close.
        if (std::fwrite(rijen.data(), 1, rijen.size(), stroom) != rijen.size() || std::fflush(stroom) != 0)
            fout = "cannot write the trace";
    } else if (!uitvoer_schrijf(&bestand, rijen.data(), rijen.size()) || !uitvoer_plaats(&bestand)) {
        fout = bestand.fout;
    }
    // Cleared after a failure too, so the store cannot grow once writing has stopped.
    rijen.clear();
}

// A safety net at the process's exit for a trace that no one closed (the
// program closes or drops it before main returns; a test or a tool may
// leave by exit() first): a trace not yet in place goes, one in place gets
// what it holds.
void bij_exit()
{
    if (!aan || stroom) return;
    if (uitvoer_nieuw(&bestand)) trace_weg();
    else trace_sluit();
}

}  // namespace

bool trace_open(const char* pad, bool echte_tijd, std::string& reden)
{
    if (!uitvoer_open(&bestand, pad)) {
        reden = bestand.fout;
        return false;
    }
    // The static makes the registration happen once, however often a trace is opened.
    static const bool eens = std::atexit(bij_exit) == 0;
    (void)eens;
    aan = true;
    stroom = nullptr;
    echt = echte_tijd;
    bewaard_us = -trace_wacht_us;  // the first row goes out at once
    fout.clear();
    kop();
    return true;
}

void trace_naar(FILE* f)
{
    aan = f != nullptr;
    stroom = f;
    echt = false;
    fout.clear();
    kop();
}

bool trace_aan() { return aan; }

void trace_met_elevatie(bool ja) { met_el = ja; }

void trace_bewaar()
{
    if (aan) schrijf_uit();
}

bool trace_sluit()
{
    if (!aan) return true;
    schrijf_uit();
    if (stroom) {
        // The close can fail by itself, but an earlier failure stays the one reported.
        if (std::fclose(stroom) != 0 && fout.empty()) fout = "cannot write the trace";
    } else if (fout.empty()) {
        if (!uitvoer_sluit(&bestand)) fout = bestand.fout;
    } else {
        // Still closed after a failed write; the result is ignored because fout already holds the
        // first cause.
        uitvoer_sluit(&bestand);
    }
    aan = false;
    stroom = nullptr;
    return fout.empty();
}

void trace_weg()
{
    if (!aan) return;
    if (stroom) std::fclose(stroom);
    else uitvoer_weg(&bestand);
    aan = false;
    stroom = nullptr;
    // Rows still held are dropped, not written.
    rijen.clear();
}

const std::string& trace_fout() { return fout; }

void trace_schrijf(const struct samplerij* r)
{
    if (!aan || !fout.empty()) return;
    char rij[160];
    int n = std::snprintf(rij, sizeof rij, "%lld,%s,%u,%d,%u,%d,%d,%u,%d,", static_cast<long long>(r->t_us),
                          lus_naam(r->lus), static_cast<unsigned>(r->sample), r->state,
                          static_cast<unsigned>(r->positie), r->snelheid, r->out,
                          static_cast<unsigned>(r->setpositie), r->setsnelheid);
    const size_t rest = sizeof rij - static_cast<size_t>(n);
    if (r->bron)
        n += std::snprintf(rij + n, rest, "%c:%d", r->bron, static_cast<int>(r->aanvraag));
    else if (r->toets >= 0x100)
        n += std::snprintf(rij + n, rest, "0:%d", static_cast<int>(r->toets & 0xFF));
    else if (r->toets >= 0)
        n += std::snprintf(rij + n, rest, "%d", static_cast<int>(r->toets));
    if (r->el)
        n += std::snprintf(rij + n, sizeof rij - static_cast<size_t>(n), ",%u,%d,%d,%u",
                           static_cast<unsigned>(r->el_positie), r->el_snelheid, r->el_out,
                           static_cast<unsigned>(r->el_setpositie));
    rijen.append(rij, static_cast<size_t>(n));
    rijen += '\n';
    if (rijen.size() >= trace_buffer || (echt && r->t_us - bewaard_us >= trace_wacht_us)) {
        schrijf_uit();
        bewaard_us = r->t_us;
    }
}
