// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart, drawn from the rows alone: a pure function of the rows,
// the clock, the span and the units onto the graphics target (the canvas).
#include "scope/kaart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pc/graphics.h"
#include "scope/kaart_delen.h"
#include "scope/kaart_elevatie.h"
#include "scope/kaart_vorm.h"

using namespace kaart_delen;

int16_t kaart_aantalpos(float resolutie)
{
    return static_cast<int16_t>(std::lround(360.0 / static_cast<double>(resolutie)));
}

int64_t kaart_rechts(const samplerij* rijen, size_t n, int64_t nu, bool* loopt)
{
    *loopt = false;
    if (n == 0) return nu;
    const samplerij& nieuwste = rijen[n - 1];
    const int64_t periode = std::max<int64_t>(nieuwste.periode, 1);
    *loopt = nu - nieuwste.t_us < 2 * periode;
    return *loopt ? nieuwste.t_us + periode : nu;
}

int64_t kaart_kolom(int64_t t, int seconden)
{
    const int64_t span = static_cast<int64_t>(seconden) * 1000000;
    const int64_t a = t * breedte;
    return a / span - (a % span < 0 ? 1 : 0);
}

namespace {

bool zelfde(const paneel& a, const paneel& b) { return a.y1 == b.y1 && a.y2 == b.y2 && a.lo == b.lo && a.hi == b.hi; }

// How many columns the last frame on the target moves to become this one,
// -1 when this one is drawn afresh.  The rows it kept must draw as they
// did: the same panels and units (a position unwrapped by another turn
// moves the position panel), the newest row then is in view past the
// oldest, and the marks have the same letters.
int schuif(const kaart_ctx& c, const kaart_vorig* v)
{
    const kaart_invoer& in = c.in;
    const graph_screen& s = graph_scherm();
    if (!v || !v->geldig || !v->beeld || v->beeld == s.pixels || c.m < 2 || s.breedte != scoop_breedte ||
        s.hoogte != scoop_hoogte)
        return -1;
    if (v->seconden != in.seconden || v->resolutie != in.resolutie || v->permin != in.permin) return -1;
    const int64_t k = c.kolom - v->kolom;
    if (k < 0 || k > breedte / 2) return -1;
    if (!zelfde(v->pp, c.pp) || !zelfde(v->ps, c.ps) || !zelfde(v->po, c.po) || v->heel != c.heel) return -1;
    const samplerij* j = std::lower_bound(c.zicht, c.zicht + c.m, v->t_nieuwste,
                                          [](const samplerij& r, int64_t t) { return r.t_us < t; });
    if (j == c.zicht || j == c.zicht + c.m || j->t_us != v->t_nieuwste || j->sample != v->sample_nieuwste) return -1;
    size_t l = static_cast<size_t>(std::lower_bound(v->letters.begin(), v->letters.end(), c.links) - v->letters.begin());
    for (size_t r = 0; c.zicht + r <= j; r++) {
        if (c.merk[r] != 2) continue;
        if (l == v->letters.size() || v->letters[l] != c.zicht[r].t_us) return -1;
        l++;
    }
    return l == v->letters.size() ? static_cast<int>(k) : -1;
}

// The columns of the plots drawn afresh when the frame moves `k` columns:
// those left of the second row in view and its letter's width (the row
// that leaves, the marks that go), from the last frame's newest row on, and
// the time marks, where they are and where they moved to.
void kies_vuil(kaart_ctx& c, const kaart_vorig* v, int k)
{
    std::array<uint8_t, scoop_breedte> vuil{};
    auto zet = [&](int x1, int x2) {
        for (int x = std::max(x1, 0); x <= std::min(x2, scoop_breedte - 1); x++) vuil[static_cast<size_t>(x)] = 1;
    };
    zet(0, links_x - 1);
    zet(rechts_x + 1, scoop_breedte - 1);
    zet(links_x, c.pix_x(c.zicht[1].t_us) + 10);
    zet(std::min(c.pix_x(v->t_nieuwste), rechts_x - k + 1), rechts_x);
    const int stap_s = tijd_stap(c.in.seconden);
    for (int s = 0; s <= c.in.seconden; s += stap_s) {
        const int x = tijd_x(s, c.in.seconden);
        zet(x, x);
        zet(x - k, x - k);
    }
    c.vuil_voor[0] = 0;
    for (size_t x = 0; x < vuil.size(); x++) c.vuil_voor[x + 1] = c.vuil_voor[x] + vuil[x];
}

// The pixels not drawn afresh, from the last frame moved `k` columns left.
void herstel(const kaart_ctx& c, const kaart_vorig* v, int k)
{
    struct stuk {
        int x, n;
    };
    std::array<stuk, scoop_breedte> stukken;  // the runs of columns not drawn afresh
    size_t aantal = 0;
    for (int x = links_x; x <= rechts_x;) {
        int e = x;
        while (e <= rechts_x && c.vuil_voor[size_t(e) + 1] == c.vuil_voor[size_t(e)]) e++;
        if (e > x) stukken[aantal++] = stuk{x, e - x};
        x = e + 1;
    }
    const graph_screen& s = graph_scherm();
    for (int y = schuif_y1; y <= schuif_y2; y++) {
        if (legenda_rij(y)) continue;
        uint8_t* rij = s.pixels + size_t(y) * scoop_breedte;
        const uint8_t* oud = v->beeld + size_t(y) * scoop_breedte + k;
        for (size_t i = 0; i < aantal; i++) std::memcpy(rij + stukken[i].x, oud + stukken[i].x, size_t(stukken[i].n));
    }
}

void onthoud(const kaart_ctx& c, kaart_vorig* v)
{
    const graph_screen& s = graph_scherm();
    v->geldig = c.m > 0 && s.breedte == scoop_breedte && s.hoogte == scoop_hoogte;
    if (!v->geldig) return;
    v->kolom = c.kolom;
    v->seconden = c.in.seconden;
    v->resolutie = c.in.resolutie;
    v->permin = c.in.permin;
    v->pp = c.pp;
    v->ps = c.ps;
    v->po = c.po;
    v->heel = c.heel;
    const samplerij& r = c.zicht[c.m - 1];
    v->t_nieuwste = r.t_us;
    v->sample_nieuwste = r.sample;
    v->letters.clear();
    for (size_t k = 0; k < c.m; k++)
        if (c.merk[k] == 2) v->letters.push_back(c.zicht[k].t_us);
}

}  // namespace

int64_t kaart_teken(const kaart_invoer& in, kaart_vorig* vorig)
{
    kaart_ctx c(in);
    bool loopt = false;
    c.span = static_cast<int64_t>(in.seconden) * 1000000;
    c.rechts = kaart_rechts(in.rijen, in.n, in.nu, &loopt);
    c.links = c.rechts - c.span;
    c.kolom = kaart_kolom(c.rechts, in.seconden);
    // The rows in view: from the last one that starts left of the edge.
    size_t a = static_cast<size_t>(
        std::lower_bound(in.rijen, in.rijen + in.n, c.links,
                         [](const samplerij& r, int64_t t) { return r.t_us < t; }) -
        in.rijen);
    if (a > 0) a--;
    c.m = in.n - a;
    c.zicht = in.rijen + a;
    bereken_panelen(c);
    zoek_merken(c);
    const int k = schuif(c, vorig);
    c.alles = k < 0;
    if (!c.alles) kies_vuil(c, vorig, k);

    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, scoop_breedte - 1, scoop_hoogte - 1);
    setwritemode(COPY_PUT);
    settextstyle(0, 0, 1);
    teken_kop(c);
    teken_rooster(c);
    teken_band(c);
    teken_sporen(c);
    teken_legenda(c);
    teken_cijfers(in);
    kaart_teken_elevatie(in);
    if (!c.alles) herstel(c, vorig, k);
    if (vorig) {
        onthoud(c, vorig);
        vorig->geschoven = k;
    }
    return c.rechts;
}
