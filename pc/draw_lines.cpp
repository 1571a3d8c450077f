// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer: lines and rectangles, in copy and exclusive-or mode, with
// the one walk of a line's pixels (lijnloop) for both.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "pc/graphics.h"
#include "pc/graphics_intern.h"

using gfx::g;

namespace {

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
    int64_t a1, a2;                // major coordinates of the first step and of the far end
    int64_t plek;                  // framebuffer index of the pixel at the step
    int64_t b, sb;                 // its minor coordinate, and the minor direction
    int64_t stap_a, stap_b;        // index steps along the major axis and across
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
