// SPDX-License-Identifier: GPL-2.0-or-later
// The platform's run: start and end, the clock, the waits inside the
// program's polling calls, the key script as it plays, the interval of the
// event wait, screenshots and the end of a run (window closed, Ctrl+C, a
// headless script that ran out).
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

namespace {

// The host of the run (null between runs).
const host* gastheer = nullptr;

// Headless, once the script has been played the program has this long to
// end by itself.
constexpr int64_t na_script_us = 60 * 1000000LL;
// Longest single real-time wait, so that an end request is seen promptly.
constexpr int64_t max_wacht_us = 50000;
// No frame is presented this close before the end of an interval (a frame
// takes a few milliseconds), unless the interval is that short itself; twice
// what frames take here if that is more.
constexpr int64_t beeld_marge_us = 3000;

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

// The scheduling of the sampling thread (this one).
voorrang_systeem systeem;
voorrang_uitkomst voorrang;

timespec klok_begin{};

volatile std::sig_atomic_t signaal = 0;
struct sigaction oud_int{}, oud_term{}, oud_hup{};
std::string signaal_tekst;
bool signalen_gezet = false;

extern "C" void bij_signaal(int nr)
{
    if (signaal != 0) {
        // A second Ctrl+C while the first is still being handled: stop now.
        std::signal(nr, SIG_DFL);
        std::raise(nr);
        return;
    }
    signaal = nr;
}

void signalen_aan()
{
    struct sigaction sa{};
    sa.sa_handler = bij_signaal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a sleep ends at once on Ctrl+C
    sigaction(SIGINT, &sa, &oud_int);
    sigaction(SIGTERM, &sa, &oud_term);
    sigaction(SIGHUP, &sa, &oud_hup);
    signalen_gezet = true;
}

void signalen_uit()
{
    if (!signalen_gezet) return;
    sigaction(SIGINT, &oud_int, nullptr);
    sigaction(SIGTERM, &oud_term, nullptr);
    sigaction(SIGHUP, &oud_hup, nullptr);
    signalen_gezet = false;
}

int64_t volgende_stap_us()
{
    return volgende_stap < script.stappen.size() ? script.stappen[volgende_stap].tijd_us : nooit_us;
}

void speel_script(int64_t nu)
{
    while (volgende_stap < script.stappen.size() && script.stappen[volgende_stap].tijd_us <= nu) {
        const script_stap& s = script.stappen[volgende_stap++];
        if (volgende_stap == script.stappen.size()) script_klaar_us = nu;
        if (s.is_aanvraag) {
            wachtende_aanvragen.push_back(s.aanvraag);
        } else if (s.is_einde) {
            runtime_vraag_einde(0, "the key script ended the run (quit)");
        } else if (!s.is_shot) {
            toets_in_buffer(s.code, s.scan);  // dropped when the buffer is full
        } else {
            std::string reden;
            if (!(s.scoop ? scoop_screenshot(nu, s.pad.c_str(), &reden) : platform_screenshot(s.pad.c_str(), &reden))) {
                std::fprintf(stderr, "quintara: %s:%s: %s\n", s.scoop ? "scopeshot" : "shot", s.pad.c_str(),
                             reden.c_str());
                schrijffout = true;
            }
        }
    }
}

// Close to the end of an interval a frame waits until the interval is over,
// and once it is over, until the next interval is armed: the next sample is
// due at once, and a frame before it would make it late.
bool beeld_uitstellen(int64_t tijd)
{
    if (!interval_actief) return false;
    const int64_t marge = std::max(beeld_marge_us, 2 * beeld_duur_us);
    return tijd >= interval_eind_us || (interval_lengte_us >= 4 * marge && interval_eind_us - tijd < marge);
}

void toon(const host* b, int64_t nu)
{
    b->toon();
    const int64_t duur = b->klok() - nu;
    if (duur > 500) beeld_duur_us += (duur - beeld_duur_us) / 8;
}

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

// --- clock -----------------------------------------------------------------

int64_t echte_klok_us()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (int64_t(t.tv_sec) - klok_begin.tv_sec) * 1000000 + (int64_t(t.tv_nsec) - klok_begin.tv_nsec) / 1000;
}

void echte_slaap_tot(int64_t tot_us)
{
    int64_t ns = int64_t(klok_begin.tv_nsec) + (tot_us % 1000000) * 1000;
    timespec t;
    t.tv_sec = klok_begin.tv_sec + tot_us / 1000000 + ns / 1000000000;
    t.tv_nsec = ns % 1000000000;
    // Interrupted by a signal: back to the caller, which looks at it.
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr);
}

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
    if (!o.opname.empty() && !opname_start(o.opname, fout)) {
        fout = "--record: " + fout;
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
    signaal = 0;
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
    // The sampling thread is this one (platform/voorrang.h).
    systeem = voorrang_lees_systeem(!virtueel, o.geen_voorrang);
    voorrang = voorrang_neem(voorrang_kies(systeem));
    script_grens_us = virtueel ? script.eind_us + na_script_us : nooit_us;
    gastheer = o.gastheer;
    pc_verbind(&haken);
    signalen_aan();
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

// --- sources of input -----------------------------------------------------

void platform_bron_erbij(const platform_bron* bron)
{
    for (const platform_bron*& plek : bronnen) {
        if (!plek) {
            plek = bron;
            return;
        }
    }
}

void platform_bron_weg(const platform_bron* bron)
{
    for (const platform_bron*& plek : bronnen)
        if (plek == bron) plek = nullptr;
}

int runtime_bron_descriptors(pollfd* fds, int max)
{
    int n = 0;
    for (const platform_bron* bron : bronnen) {
        if (!bron) continue;
        const int k = bron->descriptors(fds + n, max - n);
        if (k < 0) return -1;
        n += k;
    }
    return n;
}

void runtime_slaap_met_bronnen(int64_t tot_us)
{
#ifdef __EMSCRIPTEN__
    // A page has no descriptors to wait on.
    echte_slaap_tot(tot_us);
#else
    pollfd fds[runtime_max_descriptors];
    const int n = runtime_bron_descriptors(fds, runtime_max_descriptors);
    if (n < 0) return;
    if (n == 0) {
        echte_slaap_tot(tot_us);
        return;
    }
    const int64_t rest = tot_us - echte_klok_us();
    if (rest <= 0) return;
    timespec t;
    t.tv_sec = static_cast<time_t>(rest / 1000000);
    t.tv_nsec = static_cast<long>(rest % 1000000) * 1000;
    ppoll(fds, static_cast<nfds_t>(n), &t, nullptr);
#endif
}

// --- waiting ---------------------------------------------------------------

bool runtime_script_loopt() { return volgende_stap < script.stappen.size(); }

void runtime_pomp()
{
    const host* b = gastheer;
    if (!b) return;
    op_schema = false;
    if (signaal != 0 && !einde_gevraagd) {
        // Ended from outside: the exit status says by which signal.
        const int nr = signaal;
        signaal_tekst = std::string("ended by ") + (nr == SIGINT ? "SIGINT (Ctrl+C)" : nr == SIGHUP ? "SIGHUP" : "SIGTERM");
        runtime_vraag_einde(128 + nr, signaal_tekst.c_str());
    }
    b->verwerk();
    // Servers are served from the same polling calls as the keys.
    for (const platform_bron* bron : bronnen)
        if (bron) bron->bedien();
    int64_t nu = b->klok();
    speel_script(nu);
    if (!beeld_uitstellen(nu)) toon(b, nu);
    if (einde_gevraagd) {
        // Ended from outside (window, signal, "quit"): the recording says so.
        if (!einde_opgenomen) opname_einde();
        einde_opgenomen = true;
        throw platform_einde{einde_code, einde_reden};
    }
    if (nu >= script_grens_us && !runtime_script_loopt()) {
        einde_gevraagd = true;
        einde_code = 3;
        einde_tekst = "the key script ran out and the program did not end within " +
                      std::to_string(na_script_us / 1000000) + " s (virtual clock at " +
                      std::to_string(nu / 1000) + " ms)";
        einde_reden = einde_tekst.c_str();
        throw platform_einde{einde_code, einde_reden};
    }
}

#ifndef __EMSCRIPTEN__
namespace {

// The end of the interval on the real clock: sleep until the margin before
// it (or until input comes), pump while there is time, then wait out the
// rest on the clock.  No second pump after the end: the sample after it
// starts at once.
void wacht_op_einde(const host* b, int64_t eind)
{
    const int64_t wek = eind - marge.marge_us;
    bool geslapen = false;
    if (b->klok() < wek) {
        b->wacht(wek);
        if (b->klok() < wek) {  // input before the time: serve it, then wait again
            runtime_pomp();
            return;
        }
        geslapen = true;
    }
    runtime_pomp();
    // How late the sleep and the pump were ready: the margin to come.
    if (geslapen) wekmarge_meet(&marge, b->klok() - wek);
    while (b->klok() < eind) {
    }
}

}  // namespace
#endif

void runtime_wacht_tot(int64_t tot_us)
{
    const host* b = gastheer;
    if (!b) return;
    opname_wacht();
    int64_t nu = b->klok();
    int64_t doel = std::min(tot_us, volgende_stap_us());
    int64_t beeld = b->volgend_beeld();
    if (!beeld_uitstellen(beeld)) doel = std::min(doel, beeld);
    if (virtueel)
        doel = std::min(doel, script_grens_us);
    else
        doel = std::min(doel, nu + max_wacht_us);
#ifndef __EMSCRIPTEN__
    if (!virtueel && interval_actief && doel == interval_eind_us && doel > nu) {
        wacht_op_einde(b, doel);
        return;
    }
#endif
    if (doel > nu) b->wacht(doel);
    runtime_pomp();
}

// On the virtual clock with no source registered nothing but the script can
// happen while the program idles: within the script's time the wait jumps to
// the next script step (or to the script's end), so a pause of any length
// costs one wait.  Otherwise a wait lasts at most 50 ms: a source may bring
// input at any time, and once the script's time is over a program idling in
// its main loop reaches the end of its 60 s after some 1200 cheap polls.
void runtime_wacht_idle()
{
    opname_idle();
    const int64_t nu = runtime_nu();
    const bool alleen_script =
        virtueel && std::none_of(std::begin(bronnen), std::end(bronnen), [](const platform_bron* b) { return b; });
    runtime_wacht_tot(alleen_script && nu < script.eind_us ? script.eind_us : nu + max_wacht_us);
}

// --- the interval of the event wait -----------------------------------------

void runtime_interval_start(uint32_t micro)
{
    const int64_t nu = runtime_nu();
    // A control sample: a 16-bit interval of non-zero length.
    const bool kort = micro <= 0xFFFF;
    if (kort && micro > 0)
        statistiek_sample(op_schema && interval_kort ? nu - interval_eind_us : -1);
    interval_kort = kort;
    op_schema = false;
    interval_actief = true;
    interval_lengte_us = micro;
    interval_eind_us = nu + micro;
    bios_vlag_zet(static_cast<uint8_t>(bios_vlag() & ~0x80));
    opname_interval_start(micro);
    for (rot_aanvraag& a : wachtende_aanvragen) {
        if (a.soort == aanvraag_stop) a.soort = stop_in(setpunt_toestand().modus);
        setpunt_vraag(&a);
    }
    wachtende_aanvragen.clear();
}

void runtime_interval_stop()
{
    interval_actief = false;
    opname_interval_stop();
}

bool runtime_interval_loopt() { return interval_actief; }

void wacht_op_interval()
{
    if (interval_actief) {
        if (runtime_nu() < interval_eind_us)
            runtime_wacht_tot(interval_eind_us);
        else
            runtime_pomp();
        if (runtime_nu() >= interval_eind_us) {
            bios_vlag_zet(static_cast<uint8_t>(bios_vlag() | 0x80));
            interval_actief = false;
            opname_interval_om();
            op_schema = true;
        }
    } else if (bios_vlag() & 0x80) {
        runtime_pomp();
    } else {
        // Polled with nothing armed: the flag never comes; idle meanwhile.
        runtime_wacht_idle();
    }
}
