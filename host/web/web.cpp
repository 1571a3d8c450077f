// SPDX-License-Identifier: GPL-2.0-or-later
// Browser host (WebAssembly, built with emscripten): the framebuffer on
// the page's canvas with id "scherm", keys from that canvas, the clock of the
// page; the scope's chart on the canvas "scoop" below it, drawn only while
// the page shows it; the words on the screen (host/schermtekst.h) handed to
// the page as they change.  The program runs synchronously; with Asyncify
// a wait sleeps on one timer of the page until its time, or until a key
// ends it, so the page keeps drawing and taking keys meanwhile and costs
// nothing in between.
// Keys go into the type-ahead buffer with the same codes as in the SDL
// window: characters by the key's text, special keys as 0 and their PC scan
// code.  The browser's own use of a key the program takes (Alt+Left is Back,
// F5 reloads, Space scrolls) is prevented while the canvas has focus.
// Natively this file compiles to nothing.
#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "host/beeld.h"
#include "host/schermtekst.h"
#include "pc/graphics.h"
#include "pc/keys.h"
#include "pc/scancodes.h"
#include "pc/tekstmelder.h"
#include "host/host.h"
#include "runtime/runtime.h"
#include "scope/scoop.h"

namespace {

constexpr int64_t precies_us = 1500;  // the last stretch of a short wait: no timer
constexpr int64_t kort_us = 20000;    // a wait this short is a sample's: waited out to the microsecond
constexpr int64_t adem_us = 100000;   // longest stretch without a sleep
const char* const doek = "#scherm";

const double begin_ms = emscripten_get_now();
int64_t laatste_slaap_us = 0;

bool open_scherm = false;
bool open_scoop = false;
int scherm_b = 0, scherm_h = 0;
std::vector<uint32_t> rgba;
getoond_beeld beeld;                    // what the canvas shows
volatile bool nieuwe_toets = false;     // set by the key handler, ends a sleep
schermtekst woorden;                    // the words on the screen
uint32_t woorden_gegeven = UINT32_MAX;  // the version of them the page has

int64_t klok() { return static_cast<int64_t>((emscripten_get_now() - begin_ms) * 1000.0); }

// One timer of the page, ended early by Module.quintaraWek (a key): the
// program goes on as from the page's own timers (callUserCallback, so that
// a program that returns from there ends the run as it should), once the
// handler that woke it has returned.
// clang-format off
EM_JS(void, slaap_ms, (double ms), {
    Asyncify.handleSleep(function(verder) {
        var klaar = false;
        var ga = function() {
            if (klaar) return;
            klaar = true;
            clearTimeout(t);
            Module.quintaraWek = null;
            if (typeof callUserCallback === 'function') callUserCallback(verder);
            else verder();
        };
        var t = setTimeout(ga, ms);
        Module.quintaraWek = function() { queueMicrotask(ga); };
    });
});
// clang-format on

// clang-format off
EM_JS(void, wek, (), {
    if (Module.quintaraWek) Module.quintaraWek();
});
// clang-format on

void slaap(int64_t us)
{
    slaap_ms(static_cast<double>(std::min<int64_t>(us / 1000, 1000000)));  // a page's timer holds 24 days at most
    laatste_slaap_us = klok();
}

// --- the words on the screen -------------------------------------------------

const pc_tekstmelder melder = {
    [](long x0, long y0, int s, const char* t, int kleur, int veld) {
        schermtekst_tekst(&woorden, x0, y0, s, t, kleur, veld);
    },
    [](int x1, int y1, int x2, int y2, int kleur) { schermtekst_vlak(&woorden, x1, y1, x2, y2, kleur); },
};

// clang-format off
EM_JS(void, geef_woorden, (const char* regels), {
    if (Module.bijTekst) Module.bijTekst(UTF8ToString(regels));
});
// clang-format on

void woorden_naar_pagina()
{
    if (woorden.versie == woorden_gegeven) return;
    woorden_gegeven = woorden.versie;
    geef_woorden(schermtekst_regels(woorden, long(scherm_b) * scherm_h).c_str());
}

// --- the canvas, on the page's side -------------------------------------------

// The canvas at the size of the screen; false when the page has none.
// clang-format off
EM_JS(int, doek_open, (int b, int h), {
    var c = document.getElementById('scherm');
    var ctx = c && c.getContext('2d', {alpha: false});
    if (!ctx) return 0;
    c.width = b;
    c.height = h;
    Module.quintaraDoek = {ctx: ctx, beeld: ctx.createImageData(b, h)};
    if (Module.bijGrafisch) Module.bijGrafisch(true);
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, doek_teken, (const void* pixels, int b, int h), {
    var d = Module.quintaraDoek;
    if (!d) return;
    d.beeld.data.set(HEAPU8.subarray(pixels, pixels + b * h * 4));
    d.ctx.putImageData(d.beeld, 0, 0);
});
// clang-format on

// clang-format off
EM_JS(void, doek_dicht, (), {
    Module.quintaraDoek = null;
    if (Module.bijGrafisch) Module.bijGrafisch(false);
});
// clang-format on

// The scope's canvas (id "scoop") below the screen: the page shows it when
// asked (Module.bijScoop) while the program runs.
// clang-format off
EM_JS(int, scoop_doek_open, (int b, int h), {
    var c = document.getElementById('scoop');
    var ctx = c && c.getContext('2d', {alpha: false});
    if (!ctx) return 0;
    c.width = b;
    c.height = h;
    Module.quintaraScoop = {ctx: ctx, beeld: ctx.createImageData(b, h)};
    if (Module.bijScoop) Module.bijScoop(true);
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, scoop_doek_teken, (const void* pixels, int b, int h), {
    var d = Module.quintaraScoop;
    if (!d) return;
    d.beeld.data.set(HEAPU8.subarray(pixels, pixels + b * h * 4));
    d.ctx.putImageData(d.beeld, 0, 0);
});
// clang-format on

// Whether the page shows the scope: a hidden one is not drawn.
// clang-format off
EM_JS(int, scoop_getoond, (), {
    return Module.quintaraScoopGetoond ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, scoop_doek_dicht, (), {
    Module.quintaraScoop = null;
    if (Module.bijScoop) Module.bijScoop(false);
});
// clang-format on

// Alt+Enter: the screen fills the monitor, or no longer.
// clang-format off
EM_JS(void, wissel_volledig, (), {
    var c = document.getElementById('scherm');
    var doel = (c && c.closest('.scherm-vak')) || c;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (doel && doel.requestFullscreen) doel.requestFullscreen().catch(function() {});
});
// clang-format on

// --- keys --------------------------------------------------------------------

// True when the key was the program's: the browser then does nothing with it.
bool toets(const EmscriptenKeyboardEvent& k)
{
    if (k.metaKey) return false;  // the system's shortcuts
    const bool alt = k.altKey, ctrl = k.ctrlKey, shift = k.shiftKey;
    const char* naam = k.key;

    if (alt && std::strcmp(naam, "Enter") == 0) {
        if (!k.repeat) wissel_volledig();
        return true;
    }
    if (std::strcmp(naam, "Escape") == 0) return geef_toets(esc_toets), true;
    if (std::strcmp(naam, "Enter") == 0) return geef_toets(enter_toets), true;
    if (std::strcmp(naam, "Backspace") == 0) return geef_toets(bksp_toets), true;
    if (std::strcmp(naam, "Tab") == 0) return geef_toets(tab_toets(shift)), true;
    if (naam[0] == 'F' && naam[1] >= '1' && naam[1] <= '9') {
        int n = naam[1] - '0';
        if (naam[2] == '0' && naam[3] == 0 && n == 1) n = 10;
        else if (naam[2] != 0) return false;  // F11 and F12 stay the browser's
        geef_toets(functietoets(n, alt, ctrl, shift));
        return true;
    }
    const int speciaal = speciale_toets_van(naam);
    if (speciaal >= 0) {
        geef_toets(speciale_toets_paar(speciaal, alt, ctrl));
        return true;
    }
    // One printable character.  Alt with a key is no character on the PC;
    // Ctrl with Alt is AltGr on some systems, which gives one.
    const unsigned char c = static_cast<unsigned char>(naam[0]);
    if (c == 0 || naam[1] != 0 || c < 0x20 || c >= 0x7F) return false;
    if (ctrl && !alt) {
        // Ctrl with a letter gives its control code, as on the PC; the
        // browser keeps its shortcuts (Ctrl+R reloads).
        geef_toets(ctrl_letter(static_cast<char>(c)));
        return false;
    }
    if (alt && !ctrl) return true;
    toets_in_buffer(c, 0);
    return true;
}

EM_BOOL toets_neer(int, const EmscriptenKeyboardEvent* k, void*)
{
    bool van_ons = toets(*k);
    nieuwe_toets = true;
    wek();
    return van_ons ? EM_TRUE : EM_FALSE;
}

// --- drawing -----------------------------------------------------------------

// The palette's colours as ImageData holds them: bytes R, G, B, A in memory.
void naar_rgba(const graph_screen& s)
{
    const size_t n = size_t(s.breedte) * s.hoogte;
    rgba.resize(n);
    for (size_t i = 0; i < n; i++) {
        const uint32_t k = ega_palet[s.pixels[i] & 15];
        rgba[i] = 0xFF000000u | ((k & 0xFF) << 16) | (k & 0xFF00) | ((k >> 16) & 0xFF);
    }
}

void teken()
{
    const graph_screen& s = graph_scherm();
    if (s.pixels && s.breedte == scherm_b && s.hoogte == scherm_h) {
        naar_rgba(s);
        doek_teken(rgba.data(), scherm_b, scherm_h);
    }
    beeld_getoond(&beeld);
}

void teken_scoop()
{
    const graph_screen& s = scoop_scherm();
    if (!s.pixels) return;
    naar_rgba(s);
    scoop_doek_teken(rgba.data(), s.breedte, s.hoogte);
}

// --- the host ----------------------------------------------------------------

void sluit()
{
    if (!open_scherm) return;
    emscripten_set_keydown_callback(doek, nullptr, EM_FALSE, nullptr);
    pc_meld_tekst(nullptr);
    woorden = {};
    woorden_naar_pagina();
    doek_dicht();
    if (open_scoop) scoop_doek_dicht();
    open_scherm = false;
    open_scoop = false;
}

bool open(int breedte, int hoogte, std::string& reden)
{
    sluit();
    if (!doek_open(breedte, hoogte)) {
        reden = "the page has no canvas to draw on";
        return false;
    }
    if (emscripten_set_keydown_callback(doek, nullptr, EM_FALSE, toets_neer) != EMSCRIPTEN_RESULT_SUCCESS) {
        doek_dicht();
        reden = "the page gives no keys";
        return false;
    }
    open_scherm = true;
    woorden = {};
    pc_meld_tekst(&melder);
    open_scoop = scoop_aan() && scoop_doek_open(scoop_breedte, scoop_hoogte);
    scherm_b = breedte;
    scherm_h = hoogte;
    beeld_begin(&beeld, &graph_scherm());
    return true;
}

// Keys arrive by themselves while the program sleeps.  A program that has
// not slept for a while gets a short sleep here, so the page stays alive.
void verwerk()
{
    if (klok() - laatste_slaap_us > adem_us) slaap(0);
}

int64_t volgend_beeld()
{
    if (!open_scherm) return INT64_MAX;
    return std::min(beeld_volgend(&beeld), open_scoop && scoop_getoond() ? scoop_volgend() : INT64_MAX);
}

void toon()
{
    if (open_scherm && beeld_aan_de_beurt(&beeld, klok())) {
        teken();
        woorden_naar_pagina();
    }
    if (open_scoop && scoop_getoond() && scoop_teken(klok())) teken_scoop();
}

// One sleep until the time or a new key.  The page's timers are coarse:
// of a short wait (a sample's) the last stretch is waited out on the
// clock; a long one (nothing due but a frame, or the next look for input)
// may end a little late and costs nothing.
void wacht(int64_t tot_us)
{
    nieuwe_toets = false;
    const int64_t rest = tot_us - klok();
    if (rest <= 0) return;
    if (rest > kort_us) {
        slaap(rest + 999);
        return;
    }
    if (rest > precies_us) slaap(rest - precies_us);
    while (!nieuwe_toets && klok() < tot_us) {
    }
}

bool start(const host_diensten&, std::string&) { return true; }
void stop() {}

}  // namespace

// The page shows the scope again: its chart as it stands now, at once.
extern "C" EMSCRIPTEN_KEEPALIVE void quintara_scoop_nu()
{
    if (open_scoop && scoop_teken(klok(), true)) teken_scoop();
}

extern const host host_web;
const host host_web = {"web", start, stop, open, sluit, verwerk, toon, wacht, klok, volgend_beeld};

#endif  // __EMSCRIPTEN__
