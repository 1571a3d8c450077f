// SPDX-License-Identifier: GPL-2.0-or-later
// The parts of a frame of the scope's chart: its panels and marks worked
// out, the heading, the grid, the state band, the traces, the legends and
// the figures.
#include "scope/kaart_delen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/aandrijving.h"
#include "pc/graphics.h"

namespace kaart_delen {

namespace {

// Rows join when their sample numbers follow on, the loop is the same and their starts lie at most
// one and a half periods of the later row apart: with a period of 10000 us a distance of 15000
// joins and 15001 does not. The marks, the band and the traces all ask here, so they break at the
// same gaps.
bool verbonden(const samplerij& a, const samplerij& b)
{
    const bool zelfde_aanroep = b.sample == a.sample + 1 && b.lus == a.lus;
    // A period of zero or less counts as 1 us, which leaves a limit of 1 us.
    const int64_t periode = std::max<int64_t>(b.periode, 1);
    return zelfde_aanroep && b.t_us - a.t_us <= periode + periode / 2;
}

char merkletter(const samplerij& r)
{
    // The row's own letter goes first; without one, a `toets` of zero or more gives K.
    if (r.bron) return r.bron;
    return r.toets >= 0 ? 'K' : '?';
}

const char* lus_titel(int8_t lus)
{
    switch (lus) {
    case lus_beweging: return "Scan (regeling)";
    case lus_continu: return "Continu (regeling_snelheid_continu)";
    default: return "Regel (regeling_continu)";
    }
}

}  // namespace

// Up to three lines, 13 pixels apart from row 398 on; the last starts at 424, so a fourth would
// run into the elevation's panel, whose frame is at 437.
void teken_cijfers(const kaart_invoer& in)
{
    char t[96];
    int y = cijfers_y;
    if (!in.stap) {
        tekst(links_x, y, kleur_kader, "geen stap in beeld");
        return;
    }
    const stapresponsie& s = *in.stap;
    const bool snelheid = s.lus == lus_continu;
    const double eenheid = snelheid ? in.permin : in.resolutie;
    const char* naam = snelheid ? " omw/min" : "\xF8";
    // Positions are folded to within a turn, 370 degrees to 10; fmod keeps the sign, so -10 stays
    // -10. The change printed behind them comes from `grootte`, not from the folded ends, as a
    // step over the zero would otherwise read wrong.
    const double van = snelheid ? s.van * eenheid : std::fmod(s.van * eenheid, 360.0);
    const double naar = snelheid ? s.naar * eenheid : std::fmod(s.naar * eenheid, 360.0);
    char bron[8];
    // Without a letter the format is the plain word, and the argument left over is ignored.
    std::snprintf(bron, sizeof bron, s.bron ? "%c" : "Scan", s.bron);
    std::snprintf(t, sizeof t, "stap op %.2f s (%s): %.2f%s -> %.2f%s (%+.2f%s)",
                  static_cast<double>(s.t_us) / 1e6, bron, van, naam, naar, naam, s.grootte * eenheid,
                  naam);
    tekst(links_x, y, kleur_kop, t);
    y += 13;
    char stijg[16], instel[16];
    stap_tijd_tekst(s.stijgtijd_us, stijg, sizeof stijg);
    stap_tijd_tekst(s.insteltijd_us, instel, sizeof instel);
    std::snprintf(t, sizeof t, "stijgtijd (10-90 %%) %s   doorschot %.1f %% (%.2f%s)", stijg,
                  static_cast<double>(stap_overschot_procent(&s)), s.overschot * eenheid, naam);
    tekst(links_x, y, kleur_tekst, t);
    y += 13;
    // A negative settling time gets the remark only while the step is not closed off.
    std::snprintf(t, sizeof t, "insteltijd %s%s (band %.2f%s)   restfout %+.2f%s", instel,
                  s.insteltijd_us < 0 && !s.afgesloten ? " (stelt nog in)" : "", s.band * eenheid,
                  naam, s.restfout * eenheid, naam);
    tekst(links_x, y, kleur_tekst, t);
}

void teken_kop(const kaart_ctx& c)
{
    const kaart_invoer& in = c.in;
    const samplerij* rijen = in.rijen;
    const size_t n = in.n;
    // Header.
    char t[96];
    // The test on n keeps an empty ring from being read at row -1.
    std::snprintf(t, sizeof t, "Quintara scoop: %s", n > 0 ? lus_titel(rijen[n - 1].lus) : "geen lus");
    tekst(links_x, 2, kleur_kop, n > 0 ? t : "Quintara scoop");
    std::snprintf(t, sizeof t, "laatste %d s", in.seconden);
    tekst(rechts_x, 2, kleur_tekst, t, RIGHT_TEXT);
}

// Needs `zicht` and `m`, and comes before schuif, which compares the panels with the last frame's,
// and before the parts that draw with them. Without rows the position panel stays on 0..360.
void bereken_panelen(kaart_ctx& c)
{
    const kaart_invoer& in = c.in;
    const samplerij* zicht = c.zicht;
    const size_t m = c.m;
    const double permin = in.permin;
    // Position in degrees: unwrapped backwards from the newest row in
    // counts, the set position beside it; a view of more than a turn is
    // drawn on 0..360.
    std::vector<double>& pos = c.pos;
    std::vector<double>& setp = c.setp;
    std::vector<int64_t> upos;  // counts
    pos.assign(m, 0.0);
    setp.assign(m, 0.0);
    upos.assign(m, 0);
    const int16_t aantalpos = kaart_aantalpos(in.resolutie);
    const double res = in.resolutie;
    // Counting down with the test before the decrement ends after row 0 without the unsigned index
    // wrapping round.
    for (size_t k = m; k-- > 0;) {
        const samplerij& r = zicht[k];
        // Each older row lies the shortest way round from the newer one. At 360 counts a turn, a
        // newest position of 5 with 355 before it puts the older row at -5, so the trace runs on
        // through zero.
        upos[k] = k + 1 == m ? r.positie : upos[k + 1] - kortste_verschil(zicht[k + 1].positie, r.positie, aantalpos);
        pos[k] = static_cast<double>(upos[k]) * res;
        // The set position goes the shortest way from its own row's position: that row at -5
        // (count 355) with a set position of 5 gets 5, not a turn away.
        setp[k] = static_cast<double>(upos[k] + kortste_verschil(r.setpositie, r.positie, aantalpos)) * res;
    }
    bool& heel = c.heel;
    heel = false;
    paneel& pp = c.pp;
    pp = paneel{positie_y1 + legenda_h, positie_y2, 0, 360};
    if (m > 0) {
        double lo = pos[0], hi = pos[0];
        for (size_t k = 0; k < m; k++) {
            lo = std::min(lo, pos[k]);
            hi = std::max(hi, pos[k]);
            // The continuous loop draws no set position, so it must not stretch the panel either.
            if (zicht[k].lus != lus_continu) {
                lo = std::min(lo, setp[k]);
                hi = std::max(hi, setp[k]);
            }
        }
        // Measured on the unwrapped values, before they are replaced: exactly 360 degrees still
        // draws unwrapped.
        heel = hi - lo > 360.0;
        if (heel) {
            // Back to the raw counts, which jump at the turn; teken_sporen leaves out the joins
            // over such a jump.
            for (size_t k = 0; k < m; k++) {
                pos[k] = zicht[k].positie * res;
                setp[k] = zicht[k].setpositie * res;
            }
        } else {
            bereik(lo, hi, 2.0, pp);
        }
    }
    // Starting from zero keeps the zero speed in view: speeds of 30 to 40 give 0..40 before the
    // margin. The output starts from -1..1.
    double slo = 0, shi = 0, olo = -1, ohi = 1;
    for (size_t k = 0; k < m; k++) {
        const samplerij& r = zicht[k];
        slo = std::min(slo, r.snelheid * static_cast<double>(permin));
        shi = std::max(shi, r.snelheid * static_cast<double>(permin));
        if (r.lus == lus_continu) {
            slo = std::min(slo, r.setsnelheid * static_cast<double>(permin));
            shi = std::max(shi, r.setsnelheid * static_cast<double>(permin));
        }
        // The limits count too, so that their dotted lines in teken_band fall inside the panel.
        olo = std::min({olo, static_cast<double>(r.out), static_cast<double>(r.minout)});
        ohi = std::max({ohi, static_cast<double>(r.out), static_cast<double>(r.maxout)});
    }
    paneel& ps = c.ps;
    ps = paneel{snelheid_y1 + legenda_h, snelheid_y2, 0, 0};
    bereik(slo, shi, 2.0, ps);
    paneel& po = c.po;
    po = paneel{out_y1 + legenda_h, out_y2, 0, 0};
    bereik(olo, ohi, 2.0, po);
}

void teken_rooster(const kaart_ctx& c)
{
    const kaart_invoer& in = c.in;
    char t[96];
    const paneel& pp = c.pp;
    const paneel& ps = c.ps;
    const paneel& po = c.po;
    // Frames, grid, axes.
    for (const paneel* p : {&pp, &ps, &po}) {
        setcolor(kleur_kader);
        rectangle(links_x - 1, p->y1 - legenda_h - 1, rechts_x + 1, p->y2 + 1);
    }
    // The middle lines' dots on every third column of the clock.
    const int stippel_x = links_x + static_cast<int>(((rechts_x - links_x - c.kolom) % 3 + 3) % 3);
    // The second modulo keeps the start positive once the column number exceeds the plots' width
    // of 575. Column 1000 gives -425, remainder -2, so an offset of 1; column 1001 gives 0: the
    // dots shift left with the chart.
    as_labels(pp, "%.1f", true, stippel_x);
    as_labels(ps, "%.1f", false, stippel_x);
    as_labels(po, "%.0f", false, stippel_x);
    const int stap_s = tijd_stap(in.seconden);
    // For 20 seconds the step is 5, giving marks at 0, 5, 10, 15 and 20. They stand still on the
    // screen while the chart moves, which is why kies_vuil redraws their columns.
    for (int s = 0; s <= in.seconden; s += stap_s) {
        const int x = tijd_x(s, in.seconden);
        for (const paneel* p : {&pp, &ps, &po}) stippel_v(x, p->y1, p->y2, kleur_kader);
        std::snprintf(t, sizeof t, s == 0 ? "0 s" : "-%d s", s);
        // The labels at both ends are aligned inwards, to stay within the plots' width.
        tekst(x, tijd_y, kleur_tekst, t, s == 0 ? RIGHT_TEXT : x - links_x < 24 ? LEFT_TEXT
                                                                                : CENTER_TEXT);
    }
    for (const paneel* p : {&ps, &po}) {
        if (p->lo < 0 && p->hi > 0) {
            setcolor(kleur_tekst);
            const int y0 = pix_y(*p, 0);
            line(links_x, y0, rechts_x, y0);
        }
    }
}

void teken_band(const kaart_ctx& c)
{
    const samplerij* zicht = c.zicht;
    const size_t m = c.m;
    const int64_t links = c.links;
    auto pix_x = [&](int64_t t) { return c.pix_x(t); };
    const paneel& po = c.po;
    // State band, limits, set-point marks.
    for (size_t k = 0; k < m; k++) {
        const samplerij& r = zicht[k];
        const int x1 = pix_x(r.t_us);
        // A joined row reaches to the start of the next, so uneven sample times leave no slits; an
        // unjoined one ends after its own period and the gap shows.
        const int x2 = pix_x(k + 1 < m && verbonden(r, zicht[k + 1]) ? zicht[k + 1].t_us : r.t_us + r.periode);
        // Skipped rows come back through herstel, from the last frame.
        if (!c.teken_rij(k, x1, x2)) continue;
        const int kleur = r.state < 2 ? 8 : r.state == 2 ? 2
                                                         : 6;
        setfillstyle(SOLID_FILL, kleur);
        // A row that ended before the left edge has both ends clamped onto it and would still
        // colour that column. The bar stops one short of the next row's start, but is at least one
        // column wide.
        if (r.t_us + r.periode > links) bar(x1, band_y1, std::max(x1, x2 - 1), band_y2);
        setcolor(kleur_grens);
        for (int x = x1; x < x2; x += 2) {
            putpixel(x, pix_y(po, r.maxout), kleur_grens);
            putpixel(x, pix_y(po, r.minout), kleur_grens);
        }
        if (c.merk[k]) {
            stippel_v(x1, positie_y1, out_y2, kleur_merk);
            if (c.merk[k] == 2) {
                const char l[2] = {merkletter(r), 0};
                tekst(x1 + 2, positie_y1 + legenda_h + 1, kleur_merk, l);
            }
        }
    }
}

// The set-point marks in view: one letter for marks close together.
void zoek_merken(kaart_ctx& c)
{
    const samplerij* zicht = c.zicht;
    // teken_rij and schuif index this by row, so it has an entry for each row in view.
    c.merk.assign(c.m, 0);
    // Far enough left that the first mark gets its letter.
    int letter_x = -scoop_breedte;
    // Each row is compared with the one before it, so the first in view never has a mark.
    for (size_t k = 1; k < c.m; k++) {
        const samplerij& r = zicht[k];
        if (!verbonden(zicht[k - 1], r) || samplerij_setpunt(&r) == samplerij_setpunt(&zicht[k - 1]) ||
            r.t_us < c.links)
            continue;
        c.merk[k] = 1;
        const int x1 = c.pix_x(r.t_us);
        // The distance counts from the last mark with a letter, not the last mark: at columns 100,
        // 106 and 111 the first and third get one.
        if (x1 - letter_x >= 10) {
            c.merk[k] = 2;
            letter_x = x1;
        }
    }
}

void teken_sporen(const kaart_ctx& c)
{
    const kaart_invoer& in = c.in;
    const samplerij* zicht = c.zicht;
    const size_t m = c.m;
    const double permin = in.permin;
    auto pix_x = [&](int64_t t) { return c.pix_x(t); };
    const paneel& pp = c.pp;
    const paneel& ps = c.ps;
    const paneel& po = c.po;
    const std::vector<double>& pos = c.pos;
    const std::vector<double>& setp = c.setp;
    const bool heel = c.heel;
    // The traces: set points and the drive output held over their sample,
    // position and speed joined sample to sample.
    for (size_t k = 0; k < m; k++) {
        const samplerij& r = zicht[k];
        const bool verder = k + 1 < m && verbonden(r, zicht[k + 1]);
        const int x1 = pix_x(r.t_us);
        const int x2 = pix_x(verder ? zicht[k + 1].t_us : r.t_us + r.periode);
        if (!c.teken_rij(k, x1, x2)) continue;
        // Held level over the sample, then straight up or down to the next value where the next
        // row joins.
        auto trap = [&](const paneel& p, double v, double v_volgend, int kleur) {
            setcolor(kleur);
            const int y = pix_y(p, v);
            line(x1, y, x2, y);
            if (verder) line(x2, y, x2, pix_y(p, v_volgend));
        };
        // The last row of a joined run draws nothing here, having no next value to go to.
        auto lijn = [&](const paneel& p, double v, double v_volgend, int kleur) {
            if (!verder) return;
            setcolor(kleur);
            line(x1, pix_y(p, v), x2, pix_y(p, v_volgend));
        };
        // At the end of a run the row stands in for its own successor, so nothing past the view is
        // read.
        const samplerij* v = verder ? &zicht[k + 1] : &r;
        trap(po, r.out, v->out, kleur_out);
        if (r.lus == lus_continu)
            trap(ps, r.setsnelheid * static_cast<double>(permin), v->setsnelheid * static_cast<double>(permin),
                 kleur_set);
        lijn(ps, r.snelheid * static_cast<double>(permin), v->snelheid * static_cast<double>(permin),
             kleur_snelheid);
        if (r.lus != lus_continu) {
            const double s_volgend = verder ? setp[k + 1] : setp[k];
            // On 0..360 a change from 350 to 10 is a passage through zero, not 340 degrees back;
            // it would draw a stroke across the panel.
            if (!heel || std::abs(s_volgend - setp[k]) <= 180.0)
                trap(pp, setp[k], s_volgend, kleur_set);
        }
        // `verder` is tested first because pos[k + 1] does not exist for the last row.
        if (verder && (!heel || std::abs(pos[k + 1] - pos[k]) <= 180.0))
            lijn(pp, pos[k], pos[k + 1], kleur_positie);
    }
}

void teken_legenda(const kaart_ctx& c)
{
    const kaart_invoer& in = c.in;
    const samplerij* rijen = in.rijen;
    const size_t n = in.n;
    // Legends: what the newest loop shows.
    const int8_t lus = n > 0 ? rijen[n - 1].lus : static_cast<int8_t>(lus_regel);
    int x = links_x + 4;
    auto legenda = [&](int y, int kleur, const char* naam) {
        tekst(x, y, kleur, naam);
        // Eight pixels a character and 12 between names: "setpositie" moves x from 60 to 152.
        x += 8 * static_cast<int>(std::char_traits<char>::length(naam)) + 12;
    };
    // The same choice by loop as in teken_sporen, but for the newest row only; older rows of
    // another loop may still be in view.
    if (lus != lus_continu) legenda(positie_y1 + 1, kleur_set, "setpositie");
    legenda(positie_y1 + 1, kleur_positie, "positie (\xF8)");
    x = links_x + 4;
    if (lus == lus_continu) legenda(snelheid_y1 + 1, kleur_set, "setsnelheid");
    legenda(snelheid_y1 + 1, kleur_snelheid, "snelheid (omw/min)");
    x = links_x + 4;
    legenda(out_y1 + 1, kleur_out, "out");
    legenda(out_y1 + 1, kleur_grens, "maxout/minout");
    tekst(links_x - 3, band_y1, kleur_tekst, "state", RIGHT_TEXT);
}

}  // namespace kaart_delen
