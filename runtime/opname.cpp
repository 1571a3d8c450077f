// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/opname.h"

#include <cstdlib>

#include "core/setpunt.h"
#include "core/uitvoer.h"
#include "runtime/opnameklok.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "runtime/script.h"
#include "runtime/script_aanvraag.h"

namespace {

// On the real clock the lines go out at least this often.
constexpr int64_t flush_us = 1000000;
// On the virtual clock, when this much waits.
constexpr size_t max_buffer = 1 << 16;

bool aan = false;
struct uitvoer bestand;
std::string buffer;
opnameklok klok;
int64_t laatst_us = 0;    // the replay's clock of the last step written
int64_t geflusht_us = 0;  // the run's clock at the last flush
std::string fout;         // the first failure; nothing is written after it
size_t stappen = 0;       // the steps written and in the buffer
size_t stappen_uit = 0;   // of them written

// The lines held to the file, whole, and the file in its place.  A
// recording that would grow past what a keys file may hold (its bytes or
// its steps) stops before it.
void schrijf_uit()
{
    if (!aan || buffer.empty()) return;
    if (!fout.empty()) {
        // Failed before: nothing more is written.
    } else if (static_cast<size_t>(bestand.geschreven) + buffer.size() > script_max_bytes) {
        fout = "the recording " + bestand.pad + " stops at " + std::to_string(bestand.geschreven) +
               " bytes: a keys file holds at most " + std::to_string(script_max_bytes >> 20) + " MiB";
    } else if (stappen > script_max_stappen) {
        fout = "the recording " + bestand.pad + " stops at " + std::to_string(stappen_uit) +
               " steps: a keys file holds at most " + std::to_string(script_max_stappen);
    } else if (!uitvoer_schrijf(&bestand, buffer.data(), buffer.size()) || !uitvoer_plaats(&bestand)) {
        fout = bestand.fout;
    } else {
        stappen_uit = stappen;
    }
    buffer.clear();
    geflusht_us = runtime_nu();
}

// A safety net at the process's exit for a recording that no one closed
// (the program closes or drops it before main returns): dropped, as
// runtime_stop does.
void bij_exit() { opname_weg(); }

// The pause of `us` in tokens that each ask for no more than one may.
void pauze(int64_t us)
{
    constexpr int64_t langst = max_pauze_ms * 1000;
    for (; us > 0; us -= langst) buffer += pauze_token(us < langst ? us : langst) + " ";
}

// One step on a line of its own, after the pause that leads to it.
void stap(const std::string& token)
{
    const int64_t t = opnameklok_lees(&klok, runtime_nu(), !runtime_virtueel());
    pauze(t - laatst_us);
    laatst_us = t;
    buffer += token;
    buffer += '\n';
    stappen++;
    if (runtime_virtueel() ? buffer.size() >= max_buffer : runtime_nu() - geflusht_us >= flush_us) schrijf_uit();
}

void genomen(const rot_aanvraag* a)
{
    if (aan) stap(aanvraag_token(*a));
}

}  // namespace

bool opname_start(const std::string& p, uint16_t elevatie, std::string& reden)
{
    opname_weg();
    if (!uitvoer_open(&bestand, p.c_str())) {
        reden = bestand.fout;
        return false;
    }
    static const bool eens = std::atexit(bij_exit) == 0;
    (void)eens;
    aan = true;
    buffer = elevatie != 0 ? script_elevatie_token(elevatie) + "\n" : std::string();
    klok = opnameklok{};
    laatst_us = 0;
    geflusht_us = 0;
    stappen = stappen_uit = 0;
    fout.clear();
    setpunt_genomen = genomen;
    return true;
}

void opname_toets(uint8_t code, uint8_t scan)
{
    if (aan) stap(script_token(code, scan));
}

void opname_interval_start(uint32_t micro) { opnameklok_start(&klok, micro, runtime_nu()); }
void opname_interval_om() { opnameklok_om(&klok); }
void opname_interval_stop() { opnameklok_stop(&klok); }

void opname_wacht()
{
    opnameklok_wacht(&klok);
    if (!runtime_virtueel() && runtime_nu() - geflusht_us >= flush_us) schrijf_uit();
}

void opname_idle() { schrijf_uit(); }

void opname_einde()
{
    if (aan) stap("quit");
}

bool opname_sluit(int64_t eind_us)
{
    if (!aan) return true;
    setpunt_genomen = nullptr;
    if (eind_us > laatst_us) {
        pauze(eind_us - laatst_us);
        buffer += '\n';
    }
    schrijf_uit();
    // Cut at the bound, the file keeps what it holds; failed, a new file
    // not yet in place goes.
    if (!uitvoer_sluit(&bestand) && fout.empty()) fout = bestand.fout;
    aan = false;
    return fout.empty();
}

void opname_weg()
{
    if (!aan) return;
    if (uitvoer_nieuw(&bestand)) {
        setpunt_genomen = nullptr;
        uitvoer_weg(&bestand);
        aan = false;
    } else {
        opname_sluit(0);
    }
}

const std::string& opname_fout() { return fout; }

bool runtime_opname_schrijf(std::string& f)
{
    schrijf_uit();
    f = fout;
    return f.empty();
}
