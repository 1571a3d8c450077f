// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the graphics layer: the state shared by graphics.cpp,
// draw_lines.cpp, draw_text.cpp and draw_shapes.cpp.
#pragma once
#include <cstdint>

#include "pc/graphics.h"

namespace gfx {

struct toestand {
    graph_screen scherm;
    int kleur = 15;  // drawing colour
    int schrijfmodus = COPY_PUT;
    int vulpatroon = SOLID_FILL;
    int vulkleur = 15;
    int just_h = LEFT_TEXT;
    int just_v = TOP_TEXT;
    int tekstgrootte = 1;
    bool gewijzigd = false;  // a pixel changed during the current call
};

extern toestand g;

// Copy-mode pixel, clipped; marks the screen changed when the value differs.
inline void zet(int x, int y, int c)
{
    if (unsigned(x) >= unsigned(g.scherm.breedte) || unsigned(y) >= unsigned(g.scherm.hoogte)) return;
    uint8_t& p = g.scherm.pixels[y * g.scherm.breedte + x];
    if (p != c) {
        p = uint8_t(c);
        g.gewijzigd = true;
    }
}

// Raise the screen's version once if the call changed any pixel.
inline void klaar()
{
    if (g.gewijzigd) {
        ++g.scherm.versie;
        g.gewijzigd = false;
    }
}

inline bool actief() { return g.scherm.open && g.scherm.pixels; }

}  // namespace gfx
