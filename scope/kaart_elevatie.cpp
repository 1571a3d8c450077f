// SPDX-License-Identifier: GPL-2.0-or-later
#include "scope/kaart_elevatie.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "scope/kaart_vorm.h"

using namespace kaart_vorm;

namespace {

// Below schuif_y2, so herstel never copies over this panel and it has to be drawn whole each time.
constexpr int el_y1 = 438;  // the legend's strip, then the values
constexpr int el_y2 = 476;

}  // namespace

void kaart_teken_elevatie(const kaart_invoer& in)
{
    if (in.n == 0 || !in.rijen[in.n - 1].el) return;
    bool loopt = false;
    // The window is worked out again with the same functions as in kaart_teken; change one and the
    // other must follow, or the time axes no longer line up.
    const int64_t rechts = kaart_rechts(in.rijen, in.n, in.nu, &loopt);
    const int64_t links = rechts - static_cast<int64_t>(in.seconden) * 1000000;
    const int64_t kolom = kaart_kolom(rechts, in.seconden);
    auto pix_x = [&](int64_t t) {
        const int64_t x = rechts_x - (kolom - kaart_kolom(t, in.seconden));
        return static_cast<int>(std::clamp<int64_t>(x, links_x, rechts_x));
    };
    size_t a = static_cast<size_t>(std::lower_bound(in.rijen, in.rijen + in.n, links,
                                                    [](const samplerij& r, int64_t t) { return r.t_us < t; }) -
                                   in.rijen);
    // One row further back, as the row that starts left of the edge may reach into view.
    if (a > 0) a--;
    const double res = in.resolutie;
    // The reversed start values always get replaced: the newest row has the axis, as tested above,
    // and is in the loop.
    double lo = 1e9, hi = -1e9, olo = -1, ohi = 1;
    for (size_t k = a; k < in.n; k++) {
        const samplerij& r = in.rijen[k];
        if (!r.el) continue;
        lo = std::min({lo, r.el_positie * res, r.el_setpositie * res});
        hi = std::max({hi, r.el_positie * res, r.el_setpositie * res});
        olo = std::min({olo, static_cast<double>(r.el_out), static_cast<double>(r.minout)});
        ohi = std::max({ohi, static_cast<double>(r.el_out), static_cast<double>(r.maxout)});
    }
    paneel p{el_y1 + legenda_h, el_y2, 0, 0};
    bereik(lo, hi, 2.0, p);
    // Two ranges over the same pixels: degrees in `p`, the output in `po`. Only the degrees get
    // figures at the side.
    paneel po{el_y1 + legenda_h, el_y2, 0, 0};
    bereik(olo, ohi, 2.0, po);

    setcolor(kleur_kader);
    rectangle(links_x - 1, el_y1 - 1, rechts_x + 1, el_y2 + 1);
    char t[16];
    std::snprintf(t, sizeof t, "%.1f", p.hi);
    tekst(links_x - 3, p.y1, kleur_tekst, t, RIGHT_TEXT);
    std::snprintf(t, sizeof t, "%.1f", p.lo);
    // Seven rows up, so that text eight pixels high ends on the panel's bottom row.
    tekst(links_x - 3, p.y2 - 7, kleur_tekst, t, RIGHT_TEXT);
    int x = links_x + 4;
    auto legenda = [&](int kleur, const char* naam) {
        tekst(x, el_y1 + 1, kleur, naam);
        x += 8 * static_cast<int>(std::strlen(naam)) + 12;
    };
    legenda(kleur_set, "set elevatie");
    legenda(kleur_positie, "elevatie (\xF8)");
    legenda(kleur_out, "el_out");

    for (size_t k = a; k < in.n; k++) {
        const samplerij& r = in.rijen[k];
        if (!r.el) continue;
        const samplerij* v = k + 1 < in.n ? &in.rijen[k + 1] : nullptr;
        // The next row must have the axis as well, or its elevation values would be drawn without
        // meaning anything.
        const bool verder = v && v->el && v->sample == r.sample + 1 && v->lus == r.lus;
        const int x1 = pix_x(r.t_us);
        const int x2 = pix_x(verder ? v->t_us : r.t_us + r.periode);
        // With no row to join, the values come from the row itself, so `v` is never null below.
        if (!verder) v = &r;
        auto trap = [&](const paneel& q, double w, double w_volgend, int kleur) {
            setcolor(kleur);
            const int y = pix_y(q, w);
            line(x1, y, x2, y);
            if (verder) line(x2, y, x2, pix_y(q, w_volgend));
        };
        // The output goes first, so the set position and the position lie over it where they
        // cross.
        trap(po, r.el_out, v->el_out, kleur_out);
        trap(p, r.el_setpositie * res, v->el_setpositie * res, kleur_set);
        // The position is drawn only between joined rows; a lone row shows just its two held
        // values.
        if (verder) {
            setcolor(kleur_positie);
            line(x1, pix_y(p, r.el_positie * res), x2, pix_y(p, v->el_positie * res));
        }
    }
}
