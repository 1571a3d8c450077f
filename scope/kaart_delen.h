// SPDX-License-Identifier: GPL-2.0-or-later
// Within the scope's chart: what the parts of a frame share (the time
// window and the panels), and the parts that draw it (scope/kaart_delen.cpp).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "scope/kaart.h"
#include "scope/kaart_vorm.h"

namespace kaart_delen {

using namespace kaart_vorm;

constexpr int breedte = rechts_x - links_x;  // columns of the plots, less one

// What the parts of a frame share: the time window and the panels.
struct kaart_ctx {
    explicit kaart_ctx(const kaart_invoer& invoer) : in(invoer) {}
    const kaart_invoer& in;
    int64_t links = 0, rechts = 0, span = 1;
    int64_t kolom = 0;                 // the right edge's column
    const samplerij* zicht = nullptr;  // the rows in view
    size_t m = 0;
    std::vector<double> pos, setp;  // position and set position, degrees
    bool heel = false;              // a view of more than a turn, on 0..360
    paneel pp{}, ps{}, po{};        // position, speed, drive output
    std::vector<uint8_t> merk;      // 1: a set-point mark, 2: one with its letter
    // Drawn afresh: all, or the rows that reach a column drawn afresh (the
    // rest of the frame moved from the last one).
    bool alles = true;
    std::array<int, scoop_breedte + 1> vuil_voor{};  // columns drawn afresh left of x
    int pix_x(int64_t t) const
    {
        const int64_t x = rechts_x - (kolom - kaart_kolom(t, in.seconden));
        return static_cast<int>(std::clamp<int64_t>(x, links_x, rechts_x));
    }
    // The row's pixels lie within the columns x1..x2 and, with a mark, in
    // every panel's legend strip, which is drawn afresh.
    bool teken_rij(size_t k, int x1, int x2) const
    {
        if (alles || merk[k]) return true;
        return vuil_voor[static_cast<size_t>(x2) + 1] > vuil_voor[static_cast<size_t>(x1)];
    }
};

// The rows that the chart moves, within the plots' columns, as it goes on:
// from the top panel's legend to the state band, less the legend strips.
constexpr int schuif_y1 = positie_y1, schuif_y2 = band_y2;
inline bool legenda_rij(int y)
{
    for (int y1 : {positie_y1, snelheid_y1, out_y1})
        if (y >= y1 && y < y1 + legenda_h) return true;
    return false;
}

// Time marks from the right edge leftwards, a round number of seconds apart.
inline int tijd_stap(int seconden)
{
    int stap_s = 1;
    for (int s : {1, 2, 5, 10, 15, 30, 60, 120}) {
        stap_s = s;
        if (seconden / s <= 6) break;
    }
    return stap_s;
}
inline int tijd_x(int s, int seconden) { return rechts_x - static_cast<int>(int64_t(s) * breedte / seconden); }

// The parts of a frame.
void bereken_panelen(kaart_ctx& c);
void zoek_merken(kaart_ctx& c);
void teken_kop(const kaart_ctx& c);
void teken_rooster(const kaart_ctx& c);
void teken_band(const kaart_ctx& c);
void teken_sporen(const kaart_ctx& c);
void teken_legenda(const kaart_ctx& c);
void teken_cijfers(const kaart_invoer& in);

}  // namespace kaart_delen
