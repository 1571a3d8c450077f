// SPDX-License-Identifier: GPL-2.0-or-later
// Browser host (WebAssembly, built with emscripten): the framebuffer on
// the page's canvas with id "scherm", keys from that canvas, the clock of the
// page; the scope's chart on the canvas "scoop" below it.  The program runs synchronously; with Asyncify the waits sleep in
// emscripten_sleep, so the page keeps drawing and taking keys meanwhile.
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
#include "pc/graphics.h"
#include "pc/keys.h"
#include "pc/scancodes.h"
#include "host/host.h"
#include "runtime/runtime.h"
#include "scope/scoop.h"

namespace {

constexpr int64_t plak_us = 10000;    // a sleep looks for new keys this often
constexpr int64_t precies_us = 1500;  // the last stretch of a wait: no timer
constexpr int64_t adem_us = 100000;   // longest stretch without a sleep
const char* const doek = "#scherm";

const double begin_ms = emscripten_get_now();
int64_t laatste_slaap_us = 0;

bool open_scherm = false;
bool open_scoop = false;
int scherm_b = 0, scherm_h = 0;
std::vector<uint32_t> rgba;
getoond_beeld beeld;             // what the canvas shows
volatile bool nieuwe_toets = false;  // set by the key handler, ends a sleep

int64_t klok() { return static_cast<int64_t>((emscripten_get_now() - begin_ms) * 1000.0); }

void slaap(int64_t us)
{
    emscripten_sleep(static_cast<unsigned>(us / 1000));
    laatste_slaap_us = klok();
}

// --- the canvas, on the page's side -------------------------------------------

// The canvas at the size of the screen; false when the page has none.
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

EM_JS(void, doek_teken, (const void* pixels, int b, int h), {
    var d = Module.quintaraDoek;
    if (!d) return;
    d.beeld.data.set(HEAPU8.subarray(pixels, pixels + b * h * 4));
    d.ctx.putImageData(d.beeld, 0, 0);
});

EM_JS(void, doek_dicht, (), {
    Module.quintaraDoek = null;
    if (Module.bijGrafisch) Module.bijGrafisch(false);
});

// The scope's canvas (id "scoop") below the screen: the page shows it when
// asked (Module.bijScoop) while the program runs.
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

EM_JS(void, scoop_doek_teken, (const void* pixels, int b, int h), {
    var d = Module.quintaraScoop;
    if (!d) return;
    d.beeld.data.set(HEAPU8.subarray(pixels, pixels + b * h * 4));
    d.ctx.putImageData(d.beeld, 0, 0);
});

EM_JS(void, scoop_doek_dicht, (), {
    Module.quintaraScoop = null;
    if (Module.bijScoop) Module.bijScoop(false);
});

// Alt+Enter: the screen fills the monitor, or no longer.
EM_JS(void, wissel_volledig, (), {
    var c = document.getElementById('scherm');
    var doel = (c && c.closest('.scherm-vak')) || c;
    if (document.fullscreenElement) document.exitFullscreen();
    else if (doel && doel.requestFullscreen) doel.requestFullscreen().catch(function() {});
});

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
    return std::min(beeld_volgend(&beeld), open_scoop ? scoop_volgend() : INT64_MAX);
}

void toon()
{
    if (open_scherm && beeld_aan_de_beurt(&beeld, klok())) teken();
    if (open_scoop && scoop_teken(klok())) teken_scoop();
}

// Sleeps of at most 10 ms until the time or a new key; the page's timers
// are coarse, so the last stretch is waited out on the clock.
void wacht(int64_t tot_us)
{
    nieuwe_toets = false;
    for (;;) {
        int64_t rest = tot_us - klok();
        if (rest <= 0 || nieuwe_toets) return;
        if (rest <= precies_us) break;
        slaap(std::min(rest - precies_us + 999, plak_us));
    }
    while (klok() < tot_us) {
    }
}

bool start(const host_diensten&, std::string&) { return true; }
void stop() {}

}  // namespace

extern const host host_web;
const host host_web = {"web", start, stop, open, sluit, verwerk, toon, wacht, klok, volgend_beeld};

#endif  // __EMSCRIPTEN__
