// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/pictogram.h"

#include <algorithm>
#include <cmath>

namespace {

// The shapes of the icon on its 64 x 64 grid, each a test of one point.
bool in_ronde_rechthoek(double x, double y, double x0, double y0, double b, double r)
{
    // How far the point lies outside the inner square, which is inset by r on each side; 0 within
    // it. Only near a corner are both above 0, and there the circle of radius r decides. For
    // corner 1, side 62 and r 6, point (3, 3) gives 4 and 4, 32 against 36: inside; (2, 2) gives
    // 50: outside.
    const double dx = std::max({x0 + r - x, 0.0, x - (x0 + b - r)});
    const double dy = std::max({y0 + r - y, 0.0, y - (y0 + b - r)});
    return x >= x0 && x <= x0 + b && y >= y0 && y <= y0 + b && dx * dx + dy * dy <= r * r;
}

double afstand_tot_lijn(double x, double y, double x1, double y1, double x2, double y2)
{
    const double lx = x2 - x1, ly = y2 - y1;
    // The nearest point of the line, as a fraction of its length. Clamping it keeps to the piece
    // between the ends, which gives thick lines round ends. The two ends must differ, or this
    // divides by zero.
    const double t = std::clamp(((x - x1) * lx + (y - y1) * ly) / (lx * lx + ly * ly), 0.0, 1.0);
    return std::hypot(x - (x1 + t * lx), y - (y1 + t * ly));
}

bool in_driehoek(double x, double y, const double p[6])
{
    // The sign tells on which side of the edge from corner a to corner b the point lies. Equal
    // signs for all three edges mean inside, so the corners may run either way round.
    auto kant = [&](int a, int b) {
        return (p[b] - p[a]) * (y - p[a + 1]) - (p[b + 1] - p[a + 1]) * (x - p[a]);
    };
    const double k1 = kant(0, 2), k2 = kant(2, 4), k3 = kant(4, 0);
    return (k1 >= 0 && k2 >= 0 && k3 >= 0) || (k1 <= 0 && k2 <= 0 && k3 <= 0);
}

constexpr uint32_t blauw = 0x0000aa, zwart = 0x000000, grijs = 0xaaaaaa, geel = 0xffff55, rood = 0xff5555;

// The colour at a point, the last shape that covers it; false: none.
bool kleur_op(double x, double y, uint32_t* kleur)
{
    // Outside the outer square `kleur` is not written, so the caller must skip the point.
    if (!in_ronde_rechthoek(x, y, 1, 1, 62, 6)) return false;
    *kleur = blauw;
    if (!in_ronde_rechthoek(x, y, 5, 5, 54, 3)) return true;
    *kleur = zwart;
    // A ring of radius 22 around the centre, 2 wide.
    if (std::fabs(std::hypot(x - 32, y - 32) - 22) <= 1) *kleur = grijs;
    // The ticks: every 90 degrees long and thick, every 30 between thin.
    for (int graden = 0; graden < 360; graden += 30) {
        // Zero degrees points up and the angle runs clockwise, as y grows downwards: 90 degrees
        // gives the tick at the right.
        const double a = graden * M_PI / 180, sx = std::sin(a), cy = -std::cos(a);
        const bool groot = graden % 90 == 0;
        const double binnen = groot ? 17 : 19, buiten = 22;
        if (afstand_tot_lijn(x, y, 32 + binnen * sx, 32 + binnen * cy, 32 + buiten * sx, 32 + buiten * cy) <=
            (groot ? 1.0 : 0.5))
            *kleur = grijs;
    }
    const double merk[6] = {50.4, 20.5, 46.2, 25.9, 44.6, 21.8};
    if (in_driehoek(x, y, merk)) *kleur = geel;
    // The needle and its hub come last, so they lie over the ticks and the triangle.
    if (afstand_tot_lijn(x, y, 32, 32, 45.5, 17.5) <= 1.5 || std::hypot(x - 32, y - 32) <= 2.5) *kleur = rood;
    return true;
}

}  // namespace

void pictogram_teken(uint32_t* argb)
{
    constexpr int n = 4;  // samples a pixel in each direction
    for (int py = 0; py < pictogram_maat; py++)
        for (int px = 0; px < pictogram_maat; px++) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < n; sy++)
                for (int sx = 0; sx < n; sx++) {
                    uint32_t k;
                    // Samples sit at the middle of their quarter, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel. A pixel is one unit of the shapes' grid, so another
                    // pictogram_maat would need scaling here.
                    if (!kleur_op(px + (sx + 0.5) / n, py + (sy + 0.5) / n, &k)) continue;
                    r += k >> 16;
                    g += (k >> 8) & 0xff;
                    b += k & 0xff;
                    // Counts the covered samples: all 16 give alpha 255, 8 give 127. Dividing the
                    // sums by this count and not by 16 keeps edge colours from darkening.
                    a++;
                }
            // Colour averaged over the covered samples, alpha the coverage.
            argb[py * pictogram_maat + px] =
                a == 0 ? 0
                       : (a * 255 / (n * n)) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a);
        }
}

void pictogram_zet(SDL_Window* venster)
{
    // Drawn once and kept for every later window.
    static uint32_t pixels[pictogram_maat * pictogram_maat];
    static bool getekend = false;
    if (!getekend) pictogram_teken(pixels);
    getekend = true;
    // The surface uses `pixels` in place, without a copy, and freeing it leaves them alone. If it
    // cannot be made, the window goes without this icon.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, pictogram_maat, pictogram_maat, 32,
                                                            pictogram_maat * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(venster, s);
        SDL_FreeSurface(s);
    }
}
