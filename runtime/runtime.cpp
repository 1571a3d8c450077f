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

#include "core/setpunt.h"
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

runtime_intern::toestand runtime_intern::rt;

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
    if (!rt.opties.headless && !runtime_script_loopt()) return;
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
bool toetsen_van_terminal() { return !rt.opties.headless && !graph_scherm().open && !runtime_script_loopt(); }

bool scherm_open(int breedte, int hoogte, std::string& reden) { return rt.gastheer->open(breedte, hoogte, reden); }
void scherm_sluit() { rt.gastheer->sluit(); }
void voor_closegraph();

const pc_haken haken = {runtime_interval_start, runtime_interval_stop, runtime_interval_loopt, scherm_open,
                        scherm_sluit, voor_closegraph, runtime_pomp, runtime_wacht_idle,
                        toetsen_van_terminal, opname_toets, toets_verloren};

// The services handed to the host at its start (host/host.h).
const graph_screen* scherm_van_run() { return &graph_scherm(); }
const graph_screen* scoop_scherm_van_run() { return &scoop_scherm(); }
const graph_screen* scoop_vorig_van_run() { return &scoop_vorig_scherm(); }
bool scoop_teken_van_run(int64_t nu) { return scoop_teken(nu); }

host_diensten diensten = {toets_in_buffer, runtime_vraag_einde, runtime_bron_descriptors,
                          runtime_slaap_met_bronnen, runtime_echte_klok_us, scherm_van_run,
                          scoop_aan, scoop_scherm_van_run, scoop_vorig_van_run,
                          scoop_teken_van_run, scoop_frames, scoop_volgend,
                          statistiek_tekenaar, statistiek_eerste_beeld, runtime_tekenaar_wissel_mag,
                          voorrang_deel, false};

}  // namespace

// A renderer switch takes longer than a sample: only on the menu and the
// settings screen, where no control loop runs.
bool runtime_tekenaar_wissel_mag()
{
    const int8_t modus = setpunt_toestand().modus;
    return modus == modus_menu || modus == modus_instellen;
}

const runtime_opties& runtime_huidige_opties() { return rt.opties; }
int64_t runtime_nu() { return rt.gastheer ? rt.gastheer->klok() : 0; }
bool runtime_virtueel() { return rt.virtueel; }

// --- start and end ---------------------------------------------------------

bool runtime_start(const runtime_opties& o, std::string& fout)
{
    if (rt.gastheer) runtime_stop();
    toetsscript s;
    if (!lees_script(o.keys, s, fout) || !script_past(s, o.elevatie, fout)) return false;
    if (!o.gastheer) {
        fout = "no host to run on";
        return false;
    }
    diensten.volledig = o.volledig;
    if (!o.gastheer->start(diensten, fout)) return false;
    // From here a signal ends the run, also while an output that is a FIFO
    // waits for its reader.
    rt.signaal = 0;
    uitvoer_wacht_niet_op_lezer(false);
    signalen_aan();
    if (!o.opname.empty() && !opname_start(o.opname, o.elevatie, fout)) {
        fout = "--record: " + fout;
        signalen_uit();
        return false;
    }

    rt.opties = o;
    rt.script = std::move(s);
    rt.volgende_stap = 0;
    rt.wachtende_aanvragen.clear();
    rt.script_klaar_us = -1;
    rt.einde_opgenomen = false;
    rt.einde_gevraagd = false;
    rt.einde_code = 0;
    rt.einde_reden = "";
    rt.interval_actief = false;
    bios_vlag_zet(0);
    rt.interval_kort = false;
    rt.op_schema = false;
    rt.beeld_duur_us = 0;
    rt.schrijffout = false;
    meldingen = 0;
    toetsen_leeg();
    if (o.lpt_gezet)
        bios_lpt_zet(o.lpt);
    else
        bios_lpt_uit_systeem();
    graph_kies_vga(o.vga);
    scoop_start(o.scoop);

    clock_gettime(CLOCK_MONOTONIC, &rt.klok_begin);
    rt.virtueel = o.headless && !o.realtime;
    statistiek_begin(rt.virtueel);
    wekmarge_begin(&rt.marge);
#ifdef __linux__
    // Sleeps end when asked, not up to 50 us later (the default slack).
    if (!rt.virtueel) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    // The sampling thread is this one (runtime/voorrang.h).
    systeem = voorrang_lees_systeem(!rt.virtueel, o.geen_voorrang);
    voorrang = voorrang_neem(voorrang_kies(systeem));
    rt.script_grens_us = rt.virtueel ? rt.script.eind_us + na_script_us : nooit_us;
    rt.gastheer = o.gastheer;
    pc_verbind(&haken);
    return true;
}

std::string runtime_script_verslag()
{
    if (rt.script.stappen.empty()) return "";
    char regel[160];
    if (rt.script_klaar_us >= 0)
        std::snprintf(regel, sizeof regel, "quintara: key script: played to its end at %.3f s\n", rt.script_klaar_us / 1e6);
    else
        std::snprintf(regel, sizeof regel, "quintara: key script: %zu of %zu steps played when the run ended at %.3f s\n",
                      rt.volgende_stap, rt.script.stappen.size(), runtime_nu() / 1e6);
    return regel;
}

bool runtime_opname_sluit(std::string& fout)
{
    const bool goed = opname_sluit(rt.virtueel ? rt.script.eind_us : 0);
    fout = opname_fout();
    return goed;
}

void runtime_stop()
{
    if (!rt.gastheer) return;
    opname_weg();
    if (graph_scherm().open) closegraph();
    rt.gastheer->stop();
    pc_verbind(nullptr);
    signalen_uit();
    scoop_stop();
    voorrang_terug(voorrang);
    voorrang = voorrang_uitkomst{};
    rt.gastheer = nullptr;
    rt.virtueel = false;
    rt.interval_actief = false;
    toetsen_leeg();
}

bool runtime_schrijffout() { return rt.schrijffout; }

int runtime_signaal() { return rt.signaal; }

const char* runtime_signaal_tekst() { return signaal_tekst(rt.signaal); }

std::string runtime_voorrang_tekst() { return voorrang_tekst(systeem, voorrang, voorrang_programma()); }

bool runtime_screenshot(const char* pad, std::string& fout)
{
    return schrijf_png(pad, graph_scherm(), &fout);
}

namespace {

// Before the graphics screen closes: the --scope-screenshot and --screenshot
// files.
void voor_closegraph()
{
    std::string reden;
    if (!scoop_voor_einde(runtime_nu(), &reden)) {
        std::fprintf(stderr, "quintara: --scope-screenshot: %s\n", reden.c_str());
        rt.schrijffout = true;
    }
    if (rt.opties.screenshot.empty()) return;
    if (!runtime_screenshot(rt.opties.screenshot.c_str(), reden)) {
        std::fprintf(stderr, "quintara: --screenshot: %s\n", reden.c_str());
        rt.schrijffout = true;
    }
}

}  // namespace

void runtime_vraag_einde(int code, const char* reden)
{
    if (rt.einde_gevraagd) return;
    rt.einde_gevraagd = true;
    rt.einde_code = code;
    rt.einde_reden = reden;
}
