// SPDX-License-Identifier: GPL-2.0-or-later
// Graphics layer: ellipses and elliptical arcs, outline only, in the drawing
// colour, always copied (not affected by the write mode).
//
// The outline is the midpoint ellipse, one pixel wide.  An arc keeps the
// pixels of the full outline whose parametric angle t lies in the arc, where a
// pixel at offset (dx, dy) from the centre is (xr cos t, -yr sin t): angles in
// degrees counter-clockwise from the right, 90 up.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pc/graphics.h"
#include "pc/graphics_intern.h"

using gfx::g;

namespace {

struct punt {
    int x, y;
};

// The first-quadrant points (x >= 0, y >= 0, y pointing up) of the midpoint
// ellipse with semi-axes a (across) and b (down), from (0, b) to (a, 0).
void kwadrant(int64_t a, int64_t b, std::vector<punt>& uit)
{
    uit.clear();
    if (a == 0 || b == 0) {  // degenerate: a straight line along one axis
        if (a == 0)
            for (int64_t y = b; y >= 0; --y) uit.push_back({0, int(y)});
        else
            for (int64_t x = 0; x <= a; ++x) uit.push_back({int(x), 0});
        return;
    }
    const int64_t a2 = a * a, b2 = b * b;
    int64_t x = 0, y = b;
    // Region 1, slope above -1: step x, decide y.  Decision values times 4.
    int64_t d = 4 * b2 - 4 * a2 * b + a2;
    int64_t px = 0, py = 2 * a2 * y;  // 2 b^2 x and 2 a^2 y
    while (px < py) {
        uit.push_back({int(x), int(y)});
        ++x;
        px += 2 * b2;
        if (d < 0) {
            d += 4 * (px + b2);
        } else {
            --y;
            py -= 2 * a2;
            d += 4 * (px - py + b2);
        }
    }
    // Region 2, slope below -1: step y, decide x.
    d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
    while (y >= 0) {
        uit.push_back({int(x), int(y)});
        --y;
        py -= 2 * a2;
        if (d > 0) {
            d += 4 * (a2 - py);
        } else {
            ++x;
            px += 2 * b2;
            d += 4 * (px - py + a2);
        }
    }
    // Very flat ellipses leave region 1 before reaching x = a; close the gap
    // along the axis so the extreme point is always set.
    for (int64_t xx = uit.back().x + 1; xx <= a; ++xx) uit.push_back({int(xx), 0});
}

}  // namespace

void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius)
{
    if (!gfx::actief()) return;
    int64_t a = xradius < 0 ? -int64_t(xradius) : xradius;
    int64_t b = yradius < 0 ? -int64_t(yradius) : yradius;
    // Nothing of a ring larger than this can reach the screen's pixels
    // without its centre being far away; cap the work.
    if (a > 1 << 20 || b > 1 << 20) return;

    static std::vector<punt> q;
    kwadrant(a, b, q);

    bool heel = false;
    double start = 0, bereik = 0;  // arc: start angle in [0, 360), extent
    {
        long span = long(endangle) - stangle;
        if (span >= 360 || span <= -360)
            heel = true;
        else {
            if (span < 0) span += 360;
            start = std::fmod(double(stangle), 360.0);
            if (start < 0) start += 360;
            bereik = double(span);
        }
    }
    const int c = g.kleur;
    const double graad = 180.0 / 3.14159265358979323846;
    auto zet = [&](int dx, int dy) {  // dy downward on the screen
        if (!heel) {
            double t = std::atan2(double(-dy) * double(a ? a : 1), double(dx) * double(b ? b : 1)) * graad;
            double rel = std::fmod(t - start + 720.0, 360.0);  // [0, 360)
            if (rel > 360.0 - 1e-7) rel = 0;                   // a hair before the start
            if (rel > bereik + 1e-7) return;
        }
        int64_t px = int64_t(x) + dx, py = int64_t(y) + dy;
        if (px < 0 || py < 0 || px >= g.scherm.breedte || py >= g.scherm.hoogte) return;
        gfx::zet(int(px), int(py), c);
    };
    for (const punt& p : q) {
        zet(p.x, -p.y);
        zet(-p.x, -p.y);
        zet(-p.x, p.y);
        zet(p.x, p.y);
    }
    gfx::klaar();
}
