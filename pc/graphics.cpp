// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer, core: the 16-colour framebuffer, start and end of the
// graphics screen, the drawing state, pixels, lines, rectangles and bars.
// Text is in draw_text.cpp, ellipses in draw_shapes.cpp.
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

const uint32_t ega_palet[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

std::vector<uint8_t> opslag;   // the framebuffer's memory
bool kies_vga = false;
int laatste_fout = grOk;       // what graphresult() returns next
std::string host_reden;     // why the host could not open
std::string foutbericht;       // text of grapherrormsg(grNotDetected)
bool host_faalde = false;   // the last initgraph failed for want of a display

void fout(int code) { laatste_fout = code; }

// The text screen of a failed start is cleared again before the program
// ends; the reason, and without a display what to run instead, also go to
// standard error as it ends, so that they are still on the terminal after.
std::string einde_melding;

void meld_aan_het_einde()
{
    if (!einde_melding.empty()) std::fprintf(stderr, "quintara: %s\n", einde_melding.c_str());
}

void onthoud_voor_het_einde(const std::string& reden)
{
#ifndef __EMSCRIPTEN__  // the page shows the program's own text screen
    static bool aangemeld = false;
    if (!aangemeld) aangemeld = std::atexit(meld_aan_het_einde) == 0;
    einde_melding = "the graphics screen could not be started (" + reden + ")";
    if (reden.compare(0, 10, "no display") == 0)
        einde_melding += "; run quintara --headless, or --headless --realtime for a simulator";
#else
    (void)reden;
#endif
}

void pixel_xor(int x, int y, int c)
{
    if (unsigned(x) >= unsigned(g.scherm.breedte) || unsigned(y) >= unsigned(g.scherm.hoogte)) return;
    g.scherm.pixels[y * g.scherm.breedte + x] ^= uint8_t(c);
    if (c) g.gewijzigd = true;
}

inline void lijnpixel(int x, int y)
{
    if (g.schrijfmodus == XOR_PUT)
        pixel_xor(x, y, g.kleur);
    else
        gfx::zet(x, y, g.kleur);
}

// A line in walking order: along its major axis (x for lines that run
// more across than down, y otherwise) from the end with the lower major
// coordinate, so (a,b) and (b,a) walk alike.  a is the major coordinate, b
// the minor one.
struct lijnas {
    bool x_hoofd;
    int64_t a1, b1, a2, b2;  // the ends, a1 <= a2
    int64_t amax, bmax;      // the screen's size along each axis
    int64_t n, m, sb;        // major length, minor length (>= 0), minor direction
    int64_t stap_a, stap_b;  // framebuffer index steps along the major axis and across

    int64_t plek(int64_t a, int64_t b) const { return x_hoofd ? b * amax + a : a * bmax + b; }
};

lijnas lijn_as(int x1, int y1, int x2, int y2)
{
    lijnas l;
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    const int64_t W = g.scherm.breedte, H = g.scherm.hoogte;
    l.x_hoofd = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    if (l.x_hoofd)
        l.a1 = x1, l.b1 = y1, l.a2 = x2, l.b2 = y2, l.amax = W, l.bmax = H;
    else
        l.a1 = y1, l.b1 = x1, l.a2 = y2, l.b2 = x2, l.amax = H, l.bmax = W;
    if (l.a2 < l.a1) {
        std::swap(l.a1, l.a2);
        std::swap(l.b1, l.b2);
    }
    l.n = l.a2 - l.a1;
    l.m = l.b2 - l.b1;
    l.sb = l.m < 0 ? -1 : 1;
    if (l.m < 0) l.m = -l.m;
    l.stap_a = l.x_hoofd ? 1 : W;
    l.stap_b = l.x_hoofd ? l.sb * W : l.sb;
    return l;
}

// The walk along a line, a pixel a step: pixel i along the major axis lies
// at minor offset floor((2 i m + n) / 2n) (n major and m minor length), i.e.
// i m / n rounded, halves away from the first end.  It keeps the
// framebuffer index of its pixel, one step along the major axis and one
// more across it when the minor coordinate moves.
struct lijnloop {
    bool x_hoofd;
    int64_t a1, a2;          // major coordinates of the first step and of the far end
    int64_t plek;            // framebuffer index of the pixel at the step
    int64_t b, sb;           // its minor coordinate, and the minor direction
    int64_t stap_a, stap_b;  // index steps along the major axis and across
    int64_t rest, twee_m, twee_n;  // the error term: 2 i m + n = offset * 2n + rest

    void verder()
    {
        plek += stap_a;
        rest += twee_m;
        if (rest >= twee_n) {  // at most once, since m <= n
            rest -= twee_n;
            b += sb;
            plek += stap_b;
        }
    }
};

// The walk of `l` from step i0 on.
lijnloop lijnloop_vanaf(const lijnas& l, int64_t i0)
{
    const int64_t twee_n = 2 * l.n;
    int64_t off = 0, rest = l.n;
    if (i0 > 0) {
        // i0 * m is large only when the line starts far off screen; 128
        // bits hold it for any int input (i0 < 2^32, m < 2^33).
        const __int128 q = __int128(2 * i0) * l.m + l.n;
        off = int64_t(q / twee_n), rest = int64_t(q % twee_n);
    }
    const int64_t b = l.b1 + l.sb * off;
    return {l.x_hoofd, l.a1 + i0, l.a2, l.plek(l.a1 + i0, b), b, l.sb, l.stap_a, l.stap_b, rest, 2 * l.m, twee_n};
}

// Bresenham line, each pixel exactly once, clipped to the screen.  Only the
// on-screen part of the major axis is walked, so far-off end points cost
// nothing.
void teken_lijn(int x1, int y1, int x2, int y2)
{
    const lijnas l = lijn_as(x1, y1, x2, y2);
    const int64_t i0 = std::max<int64_t>(0, -l.a1);
    const int64_t i1 = std::min<int64_t>(l.n, l.amax - 1 - l.a1);
    if (i0 > i1) return;
    if (l.n == 0) {  // a single point
        if (l.b1 >= 0 && l.b1 < l.bmax)
            l.x_hoofd ? lijnpixel(int(l.a1), int(l.b1)) : lijnpixel(int(l.b1), int(l.a1));
        return;
    }
    lijnloop w = lijnloop_vanaf(l, i0);
    uint8_t* const pixels = g.scherm.pixels;
    const uint8_t c = uint8_t(g.kleur);
    bool gewijzigd = false;
    // The minor coordinate runs from b1 to b2 and no further: with both on
    // the screen, every pixel of the walk is.
    const bool binnen = uint64_t(l.b1) < uint64_t(l.bmax) && uint64_t(l.b2) < uint64_t(l.bmax);
    auto walk = [&](auto zet, auto alle_binnen) {
        for (int64_t i = i0; i <= i1; ++i, w.verder())
            if (alle_binnen || uint64_t(w.b) < uint64_t(l.bmax)) zet(pixels[w.plek]);
    };
    auto loop = [&](auto zet) { binnen ? walk(zet, std::true_type{}) : walk(zet, std::false_type{}); };
    if (g.schrijfmodus == XOR_PUT) {
        loop([&](uint8_t& p) {
            p ^= c;
            gewijzigd = true;
        });
        gewijzigd = gewijzigd && c != 0;
    } else {
        loop([&](uint8_t& p) {
            gewijzigd |= p != c;
            p = c;
        });
    }
    if (gewijzigd) g.gewijzigd = true;
}

// The walk of a line whose every pixel lies on the screen.
bool lijnloop_binnen(int x1, int y1, int x2, int y2, lijnloop& w)
{
    const lijnas l = lijn_as(x1, y1, x2, y2);
    if (l.a1 < 0 || l.a2 >= l.amax || uint64_t(l.b1) >= uint64_t(l.bmax) || uint64_t(l.b2) >= uint64_t(l.bmax))
        return false;
    w = lijnloop_vanaf(l, 0);
    return true;
}

// Two walks along the same axis over overlapping stretches, in
// exclusive-or: where both are at the same pixel it stays as it is.
void paar_xor(lijnloop p, lijnloop q, uint8_t c)
{
    if (q.a1 < p.a1) std::swap(p, q);
    uint8_t* const pixels = g.scherm.pixels;
    int64_t a = p.a1;
    for (; a < q.a1; ++a, p.verder()) pixels[p.plek] ^= c;
    const int64_t samen = std::min(p.a2, q.a2);
    for (; a <= samen; ++a, p.verder(), q.verder()) {
        if (p.plek != q.plek) {
            pixels[p.plek] ^= c;
            pixels[q.plek] ^= c;
        }
    }
    lijnloop& rest = p.a2 > samen ? p : q;
    for (; a <= rest.a2; ++a, rest.verder()) pixels[rest.plek] ^= c;
    if (c) g.gewijzigd = true;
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
            foutbericht += "; run quintara --headless, or --headless --realtime for a simulator";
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

void line(int x1, int y1, int x2, int y2)
{
    if (!gfx::actief()) return;
    teken_lijn(x1, y1, x2, y2);
    gfx::klaar();
}

void twee_lijnen(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    if (!gfx::actief()) return;
    lijnloop p, q;
    if (g.schrijfmodus == XOR_PUT && lijnloop_binnen(x1, y1, x2, y2, p) && lijnloop_binnen(x3, y3, x4, y4, q) &&
        p.x_hoofd == q.x_hoofd && p.a1 <= q.a2 && q.a1 <= p.a2) {
        paar_xor(p, q, uint8_t(g.kleur));
    } else {
        teken_lijn(x1, y1, x2, y2);
        teken_lijn(x3, y3, x4, y4);
    }
    gfx::klaar();
}

// Four sides with each pixel drawn once: in copy mode the same as four
// lines, in exclusive-or mode the corners are not toggled twice.
void rectangle(int left, int top, int right, int bottom)
{
    if (!gfx::actief()) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    teken_lijn(left, top, right, top);
    if (bottom != top) teken_lijn(left, bottom, right, bottom);
    if (bottom - top >= 2) {
        teken_lijn(left, top + 1, left, bottom - 1);
        if (right != left) teken_lijn(right, top + 1, right, bottom - 1);
    }
    gfx::klaar();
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
