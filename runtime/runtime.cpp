// SPDX-License-Identifier: GPL-2.0-or-later
// The run: its start and end, the PC connected to it, screenshots and the
// end of a run (window closed, Ctrl+C, a headless script that ran out).
// The waits are in wachten.cpp, the sources and the clock in bronnen.cpp.
#include "runtime/runtime.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <poll.h>
#include <string>
#include <vector>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "core/uitvoer.h"
#include "pc/bios.h"
#include "pc/graphics.h"
#include "pc/haken.h"
#include "pc/keys.h"
#include "runtime/opname.h"
#include "pc/png.h"
#include "scope/scoop.h"
#include "runtime/script.h"
#include "runtime/statistiek.h"
#include "runtime/voorrang.h"
#include "runtime/wekmarge.h"
#include "runtime/intern.h"

namespace runtime_intern {

// The host of the run (null between runs).
const host* gastheer = nullptr;


platform_opties opties;
bool virtueel = false;

toetsscript script;
size_t volgende_stap = 0;
// Requests of the script played and not yet handed to the mailbox: they go
// at the start of the next interval, so that the sample that starts with it
// takes them (a mode that starts clears the mailbox), in their order.
std::vector<rot_aanvraag> wachtende_aanvragen;
int64_t script_klaar_us = -1;        // when the last step was played
bool einde_opgenomen = false;
int64_t script_grens_us = nooit_us;  // headless: end of the script + 60 s

bool einde_gevraagd = false;
int einde_code = 0;
const char* einde_reden = "";
std::string einde_tekst;

bool interval_actief = false;
int64_t interval_eind_us = 0;
int64_t interval_lengte_us = 0;
// For --stats: the interval last armed was a 16-bit one, and it was seen
// elapsed with no platform call since (the next sample is then due at its
// end).
bool interval_kort = false;
bool op_schema = false;

bool schrijffout = false;

const platform_bron* bronnen[platform_max_bronnen] = {};

// How long presenting a frame takes: a running mean of the presenting calls
// that took more than half a millisecond.
int64_t beeld_duur_us = 0;

// How early the wait for the end of an interval ends (real clock).
wekmarge marge;


timespec klok_begin{};

}  // namespace runtime_intern

using namespace runtime_intern;

namespace {

// The scheduling of the sampling thread (this one).
voorrang_systeem systeem;
voorrang_uitkomst voorrang;

// A script that types ahead of the program loses keys as the PC did; unlike
// the PC's beep, a line on stderr names each one.  Headless every key is
// the script's; in the window a key dropped while a script plays is taken
// for one of its keys (the keyboard's own overflow stays silent, as when a
// held key repeats faster than a loop reads).  At most this many lines.
constexpr int max_meldingen = 20;
int meldingen = 0;

void toets_verloren(uint8_t code, uint8_t scan)
{
    if (!opties.headless && !runtime_script_loopt()) return;
    if (meldingen >= max_meldingen) return;
    if (++meldingen == max_meldingen) {
        std::fprintf(stderr, "quintara: warning: key script: more keys dropped, not listed\n");
        return;
    }
    std::fprintf(stderr,
                 "quintara: warning: key script: the type-ahead buffer of %d keys is full at %lld ms; "
                 "the key '%s' is dropped\n",
                 typeahead_grootte, static_cast<long long>(runtime_nu() / 1000), script_token(code, scan).c_str());
}

// The graphics screen never came up in a window and no script plays: getch
// reads the terminal.
bool toetsen_van_terminal() { return !opties.headless && !graph_scherm().open && !runtime_script_loopt(); }

bool scherm_open(int breedte, int hoogte, std::string& reden) { return gastheer->open(breedte, hoogte, reden); }
void scherm_sluit() { gastheer->sluit(); }
void voor_closegraph();

const pc_haken haken = {runtime_interval_start, runtime_interval_stop, runtime_interval_loopt, scherm_open,
                        scherm_sluit,           voor_closegraph,       runtime_pomp,           runtime_wacht_idle,
                        toetsen_van_terminal,   opname_toets,          toets_verloren};

}  // namespace

const platform_opties& runtime_opties() { return opties; }
int64_t runtime_nu() { return gastheer ? gastheer->klok() : 0; }
int64_t platform_klok_us() { return runtime_nu(); }
bool runtime_virtueel() { return virtueel; }

// --- start and end ---------------------------------------------------------

bool platform_start(const platform_opties& o, std::string& fout)
{
    if (gastheer) platform_stop();
    toetsscript s;
    if (!lees_script(o.keys, s, fout)) return false;
    if (!o.gastheer) {
        fout = "no host to run on";
        return false;
    }
    if (!o.gastheer->start(fout)) return false;
    // From here a signal ends the run, also while an output that is a FIFO
    // waits for its reader.
    signaal = 0;
    uitvoer_wacht_niet_op_lezer(false);
    signalen_aan();
    if (!o.opname.empty() && !opname_start(o.opname, fout)) {
        fout = "--record: " + fout;
        signalen_uit();
        return false;
    }

    opties = o;
    script = std::move(s);
    volgende_stap = 0;
    wachtende_aanvragen.clear();
    script_klaar_us = -1;
    einde_opgenomen = false;
    einde_gevraagd = false;
    einde_code = 0;
    einde_reden = "";
    interval_actief = false;
    bios_vlag_zet(0);
    interval_kort = false;
    op_schema = false;
    beeld_duur_us = 0;
    schrijffout = false;
    meldingen = 0;
    toetsen_leeg();
    if (o.lpt_gezet)
        bios_lpt_zet(o.lpt);
    else
        bios_lpt_uit_systeem();
    graph_kies_vga(o.vga);
    scoop_start(o.scoop);

    clock_gettime(CLOCK_MONOTONIC, &klok_begin);
    virtueel = o.headless && !o.realtime;
    statistiek_begin(virtueel);
    wekmarge_begin(&marge);
#ifdef __linux__
    // Sleeps end when asked, not up to 50 us later (the default slack).
    if (!virtueel) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    // The sampling thread is this one (runtime/voorrang.h).
    systeem = voorrang_lees_systeem(!virtueel, o.geen_voorrang);
    voorrang = voorrang_neem(voorrang_kies(systeem));
    script_grens_us = virtueel ? script.eind_us + na_script_us : nooit_us;
    gastheer = o.gastheer;
    pc_verbind(&haken);
    return true;
}

std::string platform_script_verslag()
{
    if (script.stappen.empty()) return "";
    char regel[160];
    if (script_klaar_us >= 0)
        std::snprintf(regel, sizeof regel, "quintara: key script: played to its end at %.3f s\n", script_klaar_us / 1e6);
    else
        std::snprintf(regel, sizeof regel, "quintara: key script: %zu of %zu steps played when the run ended at %.3f s\n",
                      volgende_stap, script.stappen.size(), runtime_nu() / 1e6);
    return regel;
}

bool platform_opname_sluit(std::string& fout)
{
    const bool goed = opname_sluit(virtueel ? script.eind_us : 0);
    fout = opname_fout();
    return goed;
}

void platform_stop()
{
    if (!gastheer) return;
    opname_weg();
    if (graph_scherm().open) closegraph();
    gastheer->stop();
    pc_verbind(nullptr);
    signalen_uit();
    scoop_stop();
    voorrang_terug(voorrang);
    voorrang = voorrang_uitkomst{};
    gastheer = nullptr;
    virtueel = false;
    interval_actief = false;
    toetsen_leeg();
}

bool platform_schrijffout() { return schrijffout; }

int platform_signaal() { return signaal; }

const char* platform_signaal_tekst() { return signaal_tekst(signaal); }

std::string platform_voorrang_tekst() { return voorrang_tekst(systeem, voorrang, voorrang_programma()); }

bool platform_screenshot(const char* pad, std::string* reden)
{
    return schrijf_png(pad, graph_scherm(), reden);
}

namespace {

// Before the graphics screen closes: the --scope-screenshot and --screenshot
// files.
void voor_closegraph()
{
    std::string reden;
    if (!scoop_voor_einde(runtime_nu(), &reden)) {
        std::fprintf(stderr, "quintara: --scope-screenshot: %s\n", reden.c_str());
        schrijffout = true;
    }
    if (opties.screenshot.empty()) return;
    if (!platform_screenshot(opties.screenshot.c_str(), &reden)) {
        std::fprintf(stderr, "quintara: --screenshot: %s\n", reden.c_str());
        schrijffout = true;
    }
}

}  // namespace

void runtime_vraag_einde(int code, const char* reden)
{
    if (einde_gevraagd) return;
    einde_gevraagd = true;
    einde_code = code;
    einde_reden = reden;
}
