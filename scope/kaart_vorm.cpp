// SPDX-License-Identifier: GPL-2.0-or-later
#include "scope/kaart_vorm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kaart_vorm {

// Scales values to pixel rows and draws the text, dotted lines and axis labels of a panel. bereik
// must set lo and hi first, because pix_y divides by their difference and as_labels prints them.
// Rows grow downwards, so hi lands on y1 and lo on y2.
int pix_y(const paneel& p, double v)
{
    double f = (v - p.lo) / (p.hi - p.lo);
    f = std::clamp(f, 0.0, 1.0);
    return p.y2 - static_cast<int>(std::lround(f * (p.y2 - p.y1)));
}

void tekst(int x, int y, int kleur, const char* t, int just)
{
    setcolor(kleur);
    settextjustify(just, TOP_TEXT);
    outtextxy(x, y, t);
}

void stippel_v(int x, int y1, int y2, int kleur)
{
    for (int y = y1; y <= y2; y += 2) putpixel(x, y, kleur);
}

void stippel_h(int x1, int x2, int y, int kleur)
{
    for (int x = x1; x <= x2; x += 3) putpixel(x, y, kleur);
}

void bereik(double lo, double hi, double min_span, paneel& p)
{
    // Too narrow a range is widened about its middle before the margin: 10..10 with min_span 2
    // becomes 9..11, then 8.84..11.16.
    if (hi - lo < min_span) {
        const double m = (lo + hi) / 2;
        lo = m - min_span / 2;
        hi = m + min_span / 2;
    }
    const double marge = 0.08 * (hi - lo);
    p.lo = lo - marge;
    p.hi = hi + marge;
}

void as_labels(const paneel& p, const char* opmaak, bool graden, int stippel_x)
{
    char t[16];
    const double waarden[3] = {p.hi, (p.lo + p.hi) / 2, p.lo};
    // TOP_TEXT hangs text below its y, so the lower two labels are raised.
    const int ys[3] = {p.y1, (p.y1 + p.y2) / 2 - 4, p.y2 - 7};
    for (int k = 0; k < 3; k++) {
        double v = waarden[k];
        // fmod keeps the sign of v, hence the second pass: -10 becomes 350, and 370 becomes 10.
        if (graden) v = std::fmod(std::fmod(v, 360.0) + 360.0, 360.0);
        std::snprintf(t, sizeof t, opmaak, v);
        tekst(links_x - 3, ys[k], kleur_tekst, t, RIGHT_TEXT);
    }
    stippel_h(stippel_x, rechts_x, (p.y1 + p.y2) / 2, kleur_kader);
}

}  // namespace kaart_vorm
