// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer, core: the 16-colour framebuffer, start and end of the
// graphics screen, the drawing state, pixels and bars.  Lines and
// rectangles are in draw_lines.cpp, text in draw_text.cpp, ellipses in
// draw_shapes.cpp.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "pc/graphics.h"
#include "pc/graphics_intern.h"
#include "pc/haken.h"
#include "pc/tekstmelder.h"

namespace gfx {
toestand g;
}
using gfx::g;

namespace {
const pc_haken* haken = nullptr;
}

void pc_verbind(const pc_haken* h) { haken = h; }
const pc_haken* pc_verbonden() { return haken; }

namespace {

std::vector<uint8_t> opslag;  // the framebuffer's memory
bool kies_vga = false;
int laatste_fout = grOk;   // what graphresult() returns next
std::string host_reden;    // why the host could not open
std::string foutbericht;   // text of grapherrormsg(grNotDetected)
bool host_faalde = false;  // the last initgraph failed for want of a display

void fout(int code) { laatste_fout = code; }

// The text screen of a failed start is cleared again before the program
// ends; the reason, and without a display what to run instead, also go to
// standard error as it ends, so that they are still on the terminal after.
std::string einde_melding;

// Without a display the program still runs: a command that works as it
// stands, then the simulator.
const char* const geen_scherm_hint =
    "; run quintara --headless --keys \"+100 5\" --screenshot quintara.png for the main screen as a "
    "picture, or quintara --headless --realtime for a simulator (Ctrl+C ends it)";

#ifndef __EMSCRIPTEN__  // the page shows the program's own text screen
void meld_aan_het_einde()
{
    if (!einde_melding.empty()) std::fprintf(stderr, "quintara: %s\n", einde_melding.c_str());
}
#endif

void onthoud_voor_het_einde(const std::string& reden)
{
#ifndef __EMSCRIPTEN__  // the page shows the program's own text screen
    static bool aangemeld = false;
    if (!aangemeld) aangemeld = std::atexit(meld_aan_het_einde) == 0;
    einde_melding = "the graphics screen could not be started (" + reden + ")";
    if (reden.compare(0, 10, "no display") == 0)
        einde_melding += geen_scherm_hint;
#else
    (void)reden;
#endif
}

}  // namespace

// ---------------------------------------------------------------------------
// Drivers, start and end

void EGAVGA_driver() {}
void CGA_driver() {}
void Herc_driver() {}

int registerbgidriver(void (*driver)())
{
    if (driver == EGAVGA_driver) return EGA;
    if (driver == CGA_driver) return CGA;
    if (driver == Herc_driver) return HERCMONO;
    fout(grInvalidDriver);
    return grInvalidDriver;
}

void graph_kies_vga(bool vga) { kies_vga = vga; }

void detectgraph(int* graphdriver, int* graphmode)
{
    if (host_faalde && !g.scherm.open) {
        fout(grNotDetected);
        if (graphdriver) *graphdriver = grNotDetected;
        return;
    }
    if (graphdriver) *graphdriver = kies_vga ? VGA : EGA;
    if (graphmode) *graphmode = kies_vga ? VGAHI : EGAHI;
}

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/)
{
    int drv = graphdriver ? *graphdriver : DETECT;
    int mode = graphmode ? *graphmode : 0;
    int w = 0, h = 0;
    if (drv == DETECT) {
        drv = kies_vga ? VGA : EGA;
        mode = kies_vga ? VGAHI : EGAHI;
    }
    auto mislukt = [&](int code) {
        fout(code);
        if (graphdriver) *graphdriver = code;
    };
    if (drv == EGA && mode == EGAHI) {
        w = 640, h = 350;
    } else if (drv == VGA && mode == VGAHI) {
        w = 640, h = 480;
    } else if (drv == EGA || drv == VGA) {
        mislukt(grInvalidMode);
        return;
    } else if (drv == CGA || drv == HERCMONO) {
        mislukt(grNotDetected);  // only the EGA/VGA adapter is emulated
        return;
    } else {
        mislukt(grInvalidDriver);
        return;
    }

    if (g.scherm.open && haken) haken->scherm_sluit();
    g.scherm.open = false;
    host_faalde = false;
    if (haken) {
        std::string reden;
        if (!haken->scherm_open(w, h, reden)) {
            host_faalde = true;
            host_reden = reden;
            onthoud_voor_het_einde(reden);
            mislukt(grNotDetected);
            return;
        }
    }

    opslag.assign(size_t(w) * h, 0);
    uint32_t versie = g.scherm.versie;
    g = gfx::toestand{};
    g.scherm.breedte = w;
    g.scherm.hoogte = h;
    g.scherm.pixels = opslag.data();
    g.scherm.open = true;
    g.scherm.versie = versie + 1;
    einde_melding.clear();
    if (gfx::tekstmelder) gfx::tekstmelder->vlak(0, 0, w - 1, h - 1, 0);
    if (graphdriver) *graphdriver = drv;
    if (graphmode) *graphmode = mode;
    fout(grOk);
}

int graphresult()
{
    int r = laatste_fout;
    laatste_fout = grOk;
    return r;
}

const char* grapherrormsg(int errorcode)
{
    switch (errorcode) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed (use initgraph)";
    case grNotDetected:
        if (host_reden.empty()) return "Graphics hardware not detected";
        foutbericht = "Graphics hardware not detected (" + host_reden + ")";
        // Without a display the program can still run: say how.
        if (host_reden.compare(0, 10, "no display") == 0)
            foutbericht += geen_scherm_hint;
        return foutbericht.c_str();
    case -3: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case -6: return "Out of memory in scan fill";
    case -7: return "Out of memory in flood fill";
    case -8: return "Font file not found";
    case -9: return "Not enough memory to load font";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case -12: return "Graphics I/O error";
    case -13: return "Invalid font file";
    case -14: return "Invalid font number";
    case -16: return "Invalid printer initialize";
    case -17: return "Printer module not linked";
    case -18: return "Invalid file version number";
    default: return "Graphics error (unknown error code)";
    }
}

int getmaxx() { return g.scherm.breedte - 1; }
int getmaxy() { return g.scherm.hoogte - 1; }

void closegraph()
{
    if (!g.scherm.open) return;
    if (haken) {
        haken->voor_sluiten();
        haken->scherm_sluit();
    }
    g.scherm.open = false;
}

const graph_screen& graph_scherm() { return g.scherm; }

const pc_tekstmelder* gfx::tekstmelder = nullptr;

void pc_meld_tekst(const pc_tekstmelder* melder) { gfx::tekstmelder = melder; }

// ---------------------------------------------------------------------------
// State

void setwritemode(int mode) { g.schrijfmodus = (mode == XOR_PUT) ? XOR_PUT : COPY_PUT; }

void setfillstyle(int pattern, int color)
{
    g.vulpatroon = pattern;
    g.vulkleur = color & 15;
}

void setcolor(int color) { g.kleur = color & 15; }
int getcolor() { return g.kleur; }

// ---------------------------------------------------------------------------
// Drawing

void cleardevice()
{
    if (!gfx::actief()) return;
    std::fill(opslag.begin(), opslag.end(), uint8_t(0));
    ++g.scherm.versie;
    if (gfx::tekstmelder) gfx::tekstmelder->vlak(0, 0, g.scherm.breedte - 1, g.scherm.hoogte - 1, 0);
}

void putpixel(int x, int y, int color)
{
    if (!gfx::actief()) return;
    gfx::zet(x, y, color & 15);
    gfx::klaar();
}

unsigned getpixel(int x, int y)
{
    if (!gfx::actief()) return 0;
    if (unsigned(x) >= unsigned(g.scherm.breedte) || unsigned(y) >= unsigned(g.scherm.hoogte)) return 0;
    return g.scherm.pixels[y * g.scherm.breedte + x];
}

void bar(int left, int top, int right, int bottom)
{
    if (!gfx::actief()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, g.scherm.breedte - 1);
    bottom = std::min(bottom, g.scherm.hoogte - 1);
    if (left > right || top > bottom) return;
    const uint8_t c = uint8_t(g.vulpatroon == EMPTY_FILL ? 0 : g.vulkleur);
    if (gfx::tekstmelder) gfx::tekstmelder->vlak(left, top, right, bottom, c);
    const size_t n = size_t(right - left + 1);
    for (int y = top; y <= bottom; ++y) {
        uint8_t* rij = g.scherm.pixels + size_t(y) * g.scherm.breedte + left;
        // Once a pixel changed, the rest need no looking at.
        bool anders = g.gewijzigd;
        for (size_t x = 0; x < n && !anders; ++x) anders = rij[x] != c;
        if (anders) {
            std::memset(rij, c, n);
            g.gewijzigd = true;
        }
    }
    gfx::klaar();
}
