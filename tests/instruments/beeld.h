// SPDX-License-Identifier: GPL-2.0-or-later
// Small helpers for the screen tests: read pixels, collect the pixels of a
// colour, and where the glyphs of a text land when it is placed by the
// justification rules (computed from the font, independently of outtextxy).
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "pc/font.h"
#include "pc/graphics.h"

using punten = std::set<std::pair<int, int>>;

struct rechthoek {
    int x0, y0, x1, y1;  // inclusive
};

inline uint8_t px(int x, int y)
{
    const graph_screen& s = graph_scherm();
    return s.pixels[y * s.breedte + x];
}

inline std::vector<uint8_t> beeld()
{
    const graph_screen& s = graph_scherm();
    return std::vector<uint8_t>(s.pixels, s.pixels + size_t(s.breedte) * s.hoogte);
}

inline rechthoek heel_scherm()
{
    const graph_screen& s = graph_scherm();
    return {0, 0, s.breedte - 1, s.hoogte - 1};
}

// Pixels in `r` whose colour is one of `kleuren`.
inline punten met_kleur(std::initializer_list<int> kleuren, rechthoek r = heel_scherm())
{
    punten p;
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x)
            for (int k : kleuren)
                if (px(x, y) == k) p.insert({x, y});
    return p;
}

// Glyph pixels of `tekst` at size `s` placed at (x, y), the box w = 8 s n
// wide and h = 8 s high: horizontal 0 left (first column x), 1 centre
// (x - w/2), 2 right (last column x); vertical 2 top (first row y), 1 centre
// (y - h/2), 0 bottom (last row y).
inline punten tekst_punten(int x, int y, const char* tekst, int hj = 1, int vj = 1, int s = 1)
{
    const int w = 8 * s * int(std::strlen(tekst)), h = 8 * s;
    const int x0 = hj == 0 ? x : hj == 1 ? x - w / 2
                                         : x - w + 1;
    const int y0 = vj == 2 ? y : vj == 1 ? y - h / 2
                                         : y - h + 1;
    punten p;
    for (int k = 0; tekst[k]; ++k) {
        const uint8_t* glyph = font8x8[static_cast<unsigned char>(tekst[k])];
        for (int r = 0; r < 8; ++r)
            for (int b = 0; b < 8; ++b)
                if (glyph[r] & (0x80 >> b))
                    for (int dy = 0; dy < s; ++dy)
                        for (int dx = 0; dx < s; ++dx) p.insert({x0 + 8 * s * k + s * b + dx, y0 + s * r + dy});
    }
    return p;
}

inline punten vereniging(const punten& a, const punten& b)
{
    punten r = a;
    r.insert(b.begin(), b.end());
    return r;
}

inline punten binnen(const punten& p, rechthoek r)
{
    punten u;
    for (auto [x, y] : p)
        if (x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1) u.insert({x, y});
    return u;
}
