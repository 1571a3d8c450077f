// SPDX-License-Identifier: GPL-2.0-or-later
// The scope chart's layout and colours, and its small drawing tools.
#pragma once
#include <cstdint>

#include "pc/graphics.h"

namespace kaart_vorm {

// The layout, pixels.
constexpr int links_x = 56;    // left edge of the plots (labels to the left)
constexpr int rechts_x = 631;  // right edge
struct paneel {
    int y1, y2;     // top and bottom row of the values (the legend above them)
    double lo, hi;  // the values at the bottom and the top
};
constexpr int legenda_h = 11;  // the legend's strip at the top of a panel
constexpr int positie_y1 = 14, positie_y2 = 173;
constexpr int snelheid_y1 = 180, snelheid_y2 = 279;
constexpr int out_y1 = 286, out_y2 = 365;
constexpr int band_y1 = 370, band_y2 = 377;
constexpr int tijd_y = 382;
constexpr int cijfers_y = 398;

// Colours.
constexpr int kleur_kader = 8;
constexpr int kleur_tekst = 7;
constexpr int kleur_kop = 15;
constexpr int kleur_set = 14;
constexpr int kleur_positie = 11;
constexpr int kleur_snelheid = 10;
constexpr int kleur_out = 12;
constexpr int kleur_grens = 4;
constexpr int kleur_merk = 13;

// The row of a value in a panel (clamped to it).
int pix_y(const paneel& p, double v);
void tekst(int x, int y, int kleur, const char* t, int just = LEFT_TEXT);
// Dotted lines: vertical every second pixel, horizontal every third.
void stippel_v(int x, int y1, int y2, int kleur);
void stippel_h(int x1, int x2, int y, int kleur);
// The range lo..hi with a margin, at least `min_span` wide.
void bereik(double lo, double hi, double min_span, paneel& p);
// The panel's top, middle and bottom values beside it, the middle dotted
// from column `stippel_x` on (the dots go with the chart's columns).
void as_labels(const paneel& p, const char* opmaak, bool graden, int stippel_x);

}  // namespace kaart_vorm
