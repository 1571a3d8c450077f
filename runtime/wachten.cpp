// SPDX-License-Identifier: GPL-2.0-or-later
// The waits of the run: the pump (input, the script's steps, frames, the
// end of the run), the waits until a time, while idle and for the interval
// of the event wait, and the interval itself.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "core/setpunt.h"
#include "core/uitvoer.h"
#include "pc/bios.h"
#include "pc/keys.h"
#include "runtime/intern.h"
#include "runtime/opname.h"
#include "runtime/statistiek.h"
#include "scope/scoop.h"

using namespace runtime_intern;

namespace {

int64_t volgende_stap_us()
{
    return rt.volgende_stap < rt.script.stappen.size() ? rt.script.stappen[rt.volgende_stap].tijd_us : nooit_us;
}

void speel_script(int64_t nu)
{
    while (rt.volgende_stap < rt.script.stappen.size() && rt.script.stappen[rt.volgende_stap].tijd_us <= nu) {
        const script_stap& s = rt.script.stappen[rt.volgende_stap++];
        if (rt.volgende_stap == rt.script.stappen.size()) rt.script_klaar_us = nu;
        if (s.is_aanvraag) {
            rt.wachtende_aanvragen.push_back(s.aanvraag);
        } else if (s.is_einde) {
            runtime_vraag_einde(0, "the key script ended the run (quit)");
        } else if (!s.is_shot) {
            toets_in_buffer(s.code, s.scan);  // dropped when the buffer is full
        } else {
            std::string reden;
            const char* pad = rt.script.paden[s.pad].c_str();
            if (!(s.scoop ? scoop_screenshot(nu, pad, &reden) : runtime_screenshot(pad, reden))) {
                std::fprintf(stderr, "quintara: %s:%s: %s\n", s.scoop ? "scopeshot" : "shot", pad,
                             reden.c_str());
                rt.schrijffout = true;
            }
        }
    }
}

// Close to the end of an interval a frame waits until the interval is over,
// and once it is over, until the next interval is armed: the next sample is
// due at once, and a frame before it would make it late.
bool beeld_uitstellen(int64_t tijd)
{
    if (!rt.interval_actief) return false;
    const int64_t marge = std::max(beeld_marge_us, 2 * rt.beeld_duur_us);
    return tijd >= rt.interval_eind_us || (rt.interval_lengte_us >= 4 * marge && rt.interval_eind_us - tijd < marge);
}

void toon(const host* b, int64_t nu)
{
    b->toon();
    const int64_t duur = b->klok() - nu;
    if (duur > 500) rt.beeld_duur_us += (duur - rt.beeld_duur_us) / 8;
}

}  // namespace

// --- waiting ---------------------------------------------------------------

bool runtime_script_loopt() { return rt.volgende_stap < rt.script.stappen.size(); }

void runtime_pomp()
{
    const host* b = rt.gastheer;
    if (!b) return;
    rt.op_schema = false;
    if (rt.signaal != 0 && !rt.einde_gevraagd) {
        // Ended from outside: the exit status says by which signal.
        const int nr = rt.signaal;
        uitvoer_wacht_niet_op_lezer(true);
        runtime_vraag_einde(128 + nr, signaal_tekst(nr));
    }
    b->verwerk();
    // Servers are served from the same polling calls as the keys.
    for (const runtime_bron* bron : rt.bronnen)
        if (bron) bron->bedien();
    int64_t nu = b->klok();
    speel_script(nu);
    if (!beeld_uitstellen(nu)) toon(b, nu);
    if (rt.einde_gevraagd) {
        // Ended from outside (window, signal, "quit"): the recording says so.
        if (!rt.einde_opgenomen) opname_einde();
        rt.einde_opgenomen = true;
        throw runtime_einde{rt.einde_code, rt.einde_reden};
    }
    if (nu >= rt.script_grens_us && !runtime_script_loopt()) {
        rt.einde_gevraagd = true;
        rt.einde_code = 3;
        rt.einde_tekst = "the key script ran out and the program did not end within " +
                         std::to_string(na_script_us / 1000000) + " s (virtual clock at " +
                         std::to_string(nu / 1000) + " ms)";
        rt.einde_reden = rt.einde_tekst.c_str();
        throw runtime_einde{rt.einde_code, rt.einde_reden};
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
    const int64_t wek = eind - rt.marge.marge_us;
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
    if (geslapen) wekmarge_meet(&rt.marge, b->klok() - wek);
    while (b->klok() < eind) {
    }
}

}  // namespace
#endif

void runtime_wacht_tot(int64_t tot_us)
{
    const host* b = rt.gastheer;
    if (!b) return;
    opname_wacht();
    int64_t nu = b->klok();
    int64_t doel = std::min(tot_us, volgende_stap_us());
    int64_t beeld = b->volgend_beeld();
    if (!beeld_uitstellen(beeld)) doel = std::min(doel, beeld);
    if (rt.virtueel)
        doel = std::min(doel, rt.script_grens_us);
    else
        doel = std::min(doel, nu + max_wacht_us);
#ifndef __EMSCRIPTEN__
    if (!rt.virtueel && rt.interval_actief && doel == rt.interval_eind_us && doel > nu) {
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
        rt.virtueel && std::none_of(std::begin(rt.bronnen), std::end(rt.bronnen), [](const runtime_bron* b) { return b; });
    runtime_wacht_tot(alleen_script && nu < rt.script.eind_us ? rt.script.eind_us : nu + max_wacht_us);
}

// --- the interval of the event wait -----------------------------------------

void runtime_interval_start(uint32_t micro)
{
    const int64_t nu = runtime_nu();
    // A control sample: a 16-bit interval of non-zero length.
    const bool kort = micro <= 0xFFFF;
    if (kort && micro > 0)
        statistiek_sample(rt.op_schema && rt.interval_kort ? nu - rt.interval_eind_us : -1);
    rt.interval_kort = kort;
    rt.op_schema = false;
    rt.interval_actief = true;
    rt.interval_lengte_us = micro;
    rt.interval_eind_us = nu + micro;
    bios_vlag_zet(static_cast<uint8_t>(bios_vlag() & ~0x80));
    opname_interval_start(micro);
    for (rot_aanvraag& a : rt.wachtende_aanvragen) {
        if (a.soort == aanvraag_stop) a.soort = stop_in(setpunt_toestand().modus);
        setpunt_vraag(&a);
    }
    rt.wachtende_aanvragen.clear();
}

void runtime_interval_stop()
{
    rt.interval_actief = false;
    opname_interval_stop();
}

bool runtime_interval_loopt() { return rt.interval_actief; }

void wacht_op_interval()
{
    if (rt.interval_actief) {
        if (runtime_nu() < rt.interval_eind_us)
            runtime_wacht_tot(rt.interval_eind_us);
        else
            runtime_pomp();
        if (runtime_nu() >= rt.interval_eind_us) {
            bios_vlag_zet(static_cast<uint8_t>(bios_vlag() | 0x80));
            rt.interval_actief = false;
            opname_interval_om();
            rt.op_schema = true;
        }
    } else if (bios_vlag() & 0x80) {
        runtime_pomp();
    } else {
        // Polled with nothing armed: the flag never comes; idle meanwhile.
        runtime_wacht_idle();
    }
}
