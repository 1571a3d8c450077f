// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/stapresponsie.h"

#include <cstdio>
#include <cstdlib>

#include "core/aandrijving.h"

namespace {

bool nieuwe_aanroep(const struct samplerij* vorige, const struct samplerij* r)
{
    return r->sample == 1 || r->lus != vorige->lus || r->sample <= vorige->sample;
}

// a - b, the shortest way for positions.
int32_t verschil(int8_t lus, int32_t a, int32_t b, int16_t aantalpos)
{
    if (lus == lus_continu)
        return a - b;
    return kortste_verschil(static_cast<uint16_t>(a), static_cast<uint16_t>(b), aantalpos);
}

// The set point minus the value of the row.
int32_t fout_van(const struct samplerij* r, int32_t naar, int16_t aantalpos)
{
    return verschil(r->lus, naar, r->lus == lus_continu ? r->snelheid : r->positie, aantalpos);
}

int32_t teken_van(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

char bron_van(const struct samplerij* r)
{
    if (r->bron)
        return r->bron;
    return r->toets >= 0 ? 'K' : 0;
}

// The figures of the step in rows [s->begin, s->einde), its value before it
// in `van`.
void meet(const struct samplerij* rijen, int16_t aantalpos, struct stapresponsie* s)
{
    const int32_t teken = s->grootte > 0 ? 1 : -1;
    const int64_t maat = std::abs(static_cast<int64_t>(s->grootte));
    int64_t t10 = -1, t90 = -1;
    int32_t over = 0;
    size_t in_band = s->einde;  // the first row of the stretch within the band at the end
    for (size_t k = s->begin; k < s->einde; k++) {
        const struct samplerij* r = &rijen[k];
        const int32_t e = fout_van(r, s->naar, aantalpos);
        const int64_t weg = static_cast<int64_t>(teken) * (s->grootte - e);  // of the way, counts
        if (t10 < 0 && 10 * weg >= maat)
            t10 = r->t_us;
        if (t90 < 0 && 10 * weg >= 9 * maat)
            t90 = r->t_us;
        if (-teken * e > over)
            over = -teken * e;
        if (std::abs(e) <= s->band) {
            if (in_band == s->einde)
                in_band = k;
        } else {
            in_band = s->einde;
        }
    }
    const struct samplerij* laatste = &rijen[s->einde - 1];
    s->stijgtijd_us = t10 >= 0 && t90 >= 0 ? t90 - t10 : -1;
    s->overschot = over;
    s->restfout = fout_van(laatste, s->naar, aantalpos);
    s->insteltijd_us = -1;
    if (in_band == s->einde)
        return;
    // A position is there once the antenna rests; a running step must stay
    // within the band a while first.
    if (laatste->lus != lus_continu && laatste->snelheid != 0)
        return;
    if (!s->afgesloten &&
        static_cast<int64_t>(s->einde - in_band) * laatste->periode < stap_rust_us)
        return;
    s->insteltijd_us = rijen[in_band].t_us - s->t_us;
}

}  // namespace

int32_t stap_band(int8_t lus) { return lus == lus_beweging ? 100 : 0; }

void stapresponsies(const struct samplerij* rijen, size_t n, int16_t aantalpos, bool loopt_nog,
                    std::vector<struct stapresponsie>& uit)
{
    uit.clear();
    bool open = false;  // the last step in `uit` is still running
    int64_t laatste_wijziging = 0;
    int32_t richting = 0;  // the way its set point moved: +1 up, -1 down
    for (size_t k = 0; k < n; k++) {
        const struct samplerij* r = &rijen[k];
        const struct samplerij* voor = k > 0 ? &rijen[k - 1] : nullptr;
        const bool nieuw = !voor || nieuwe_aanroep(voor, r);
        if (nieuw) {
            if (open)
                uit.back().afgesloten = true;
            open = false;
        }
        // A move's step is its whole call; the continuous loops step where
        // the set point changes.
        const bool wijziging = !nieuw && samplerij_setpunt(r) != samplerij_setpunt(voor);
        const int32_t kant =
            wijziging ? teken_van(verschil(r->lus, samplerij_setpunt(r), samplerij_setpunt(voor), aantalpos)) : 0;
        if (wijziging && open && r->t_us - laatste_wijziging < stap_samen_us && kant == richting) {
            // The same burst: the step goes on to the new value.
            uit.back().naar = samplerij_setpunt(r);
            laatste_wijziging = r->t_us;
        } else if (wijziging || (nieuw && r->lus == lus_beweging && r->sample == 1)) {
            if (open)
                uit.back().afgesloten = true;
            struct stapresponsie s{};
            s.lus = r->lus;
            s.begin = k;
            s.t_us = r->t_us;
            s.bron = r->lus == lus_beweging ? 0 : bron_van(r);
            s.van = !voor || nieuw ? r->positie : r->lus == lus_continu ? voor->snelheid : voor->positie;
            s.naar = samplerij_setpunt(r);
            s.band = stap_band(r->lus);
            uit.push_back(s);
            open = true;
            laatste_wijziging = r->t_us;
            richting = kant;
        }
        if (open)
            uit.back().einde = k + 1;
    }
    if (open && !loopt_nog)
        uit.back().afgesloten = true;
    // Steps to where the loop already was (a stop at the position) are none.
    size_t w = 0;
    for (struct stapresponsie& s : uit) {
        s.grootte = verschil(s.lus, s.naar, s.van, aantalpos);
        if (s.grootte == 0)
            continue;
        meet(rijen, aantalpos, &s);
        uit[w++] = s;
    }
    uit.resize(w);
}

float stap_overschot_procent(const struct stapresponsie* s)
{
    return static_cast<float>(100.0 * s->overschot / std::abs(static_cast<double>(s->grootte)));
}

void stap_tijd_tekst(int64_t us, char* tekst, size_t lengte)
{
    if (us < 0)
        std::snprintf(tekst, lengte, "-");
    else
        std::snprintf(tekst, lengte, "%.2f s", static_cast<double>(us) / 1e6);
}

void stap_tekstregel(const struct stapresponsie* s, uint32_t nummer, float resolutie, float permin, char* tekst,
                size_t lengte, const char* modus)
{
    const bool snelheid = s->lus == lus_continu;
    const double eenheid = snelheid ? permin : resolutie;
    const char* naam = snelheid ? " rpm" : " deg";
    char bron[12];
    if (s->bron)
        std::snprintf(bron, sizeof bron, "%c", s->bron);
    else
        std::snprintf(bron, sizeof bron, "move");
    char stijg[16], instel[16];
    stap_tijd_tekst(s->stijgtijd_us, stijg, sizeof stijg);
    stap_tijd_tekst(s->insteltijd_us, instel, sizeof instel);
    std::snprintf(tekst, lengte,
                  "%s, step %u at %.2f s (%s): %.2f -> %.2f%s (%+.2f%s): rise %s, "
                  "overshoot %.1f %% (%.2f%s), settling %s (band %.2f%s), error %+.2f%s",
                  modus ? modus : lus_modus(s->lus), static_cast<unsigned>(nummer),
                  static_cast<double>(s->t_us) / 1e6, bron, s->van * eenheid, s->naar * eenheid, naam,
                  s->grootte * eenheid, naam, stijg, static_cast<double>(stap_overschot_procent(s)),
                  s->overschot * eenheid, naam, instel, s->band * eenheid, naam,
                  s->restfout * eenheid, naam);
}
