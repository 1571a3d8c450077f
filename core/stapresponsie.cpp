// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/stapresponsie.h"

#include <cstdio>
#include <cstdlib>

#include "core/aandrijving.h"

namespace {

bool nieuwe_aanroep(const struct samplerij* vorige, const struct samplerij* r)
{
    // The last test finds a new call whose row 1 is missing. A gap in rising sample numbers does
    // not start one.
    return r->sample == 1 || r->lus != vorige->lus || r->sample <= vorige->sample;
}

// a - b, the shortest way for positions.
int32_t verschil(int8_t lus, int32_t a, int32_t b, int16_t aantalpos)
{
    // Speeds do not wrap, so theirs is the plain difference.
    if (lus == lus_continu)
        return a - b;
    return kortste_verschil(static_cast<uint16_t>(a), static_cast<uint16_t>(b), aantalpos);
}

// The set point minus the value of the row.
int32_t fout_van(const struct samplerij* r, int32_t naar, int16_t aantalpos)
{
    return verschil(r->lus, naar, r->lus == lus_continu ? r->snelheid : r->positie, aantalpos);
}

int32_t teken_van(int32_t v) { return v > 0 ? 1 : v < 0 ? -1
                                                        : 0; }

char bron_van(const struct samplerij* r)
{
    // A request goes before a key pressed in the same sample.
    if (r->bron)
        return r->bron;
    return r->toets >= 0 ? 'K' : 0;
}

}  // namespace

int32_t stap_band(int8_t lus) { return lus == lus_beweging ? 100 : 0; }

// Needs a step as the finder gave it: `grootte` not 0 and `einde` final, because `einde` also
// serves as the mark for "not in the band".
void stap_meter_begin(struct stap_meter* m, const struct stapresponsie* s)
{
    *m = stap_meter{};
    m->teken = s->grootte > 0 ? 1 : -1;
    m->maat = std::abs(static_cast<int64_t>(s->grootte));
    m->t10 = m->t90 = -1;
    m->in_band = s->einde;
    m->k = s->begin;
}

void stap_meter_rij(struct stap_meter* m, const struct stapresponsie* s, const struct samplerij* r, int16_t aantalpos)
{
    // `e` is what is still to go. Times the sign, a step down measures like one up: with grootte
    // -200 and e -50, `weg` is 150 of 200, past 10 % but not yet 90 %.
    const int32_t e = fout_van(r, s->naar, aantalpos);
    const int64_t weg = static_cast<int64_t>(m->teken) * (s->grootte - e);  // of the way, counts
    // Only the first row past each mark counts; falling back later does not move it. One row may
    // pass both, which gives a rise time of 0.
    if (m->t10 < 0 && 10 * weg >= m->maat)
        m->t10 = r->t_us;
    if (m->t90 < 0 && 10 * weg >= 9 * m->maat)
        m->t90 = r->t_us;
    // Positive only beyond the set point: a step of +200 with e at -6 is 6 over.
    if (-m->teken * e > m->over)
        m->over = -m->teken * e;
    // The first row of the stretch within the band at the end.
    if (std::abs(e) <= s->band) {
        if (m->in_band == s->einde) {
            m->in_band = m->k;
            m->in_band_t_us = r->t_us;
        }
    } else {
        // Leaving the band drops the stretch, so only one that lasts until the final row can count
        // as settled.
        m->in_band = s->einde;
    }
    m->laatste = *r;
    m->k++;
}

void stap_meter_einde(const struct stap_meter* m, struct stapresponsie* s, int16_t aantalpos)
{
    const struct samplerij* laatste = &m->laatste;
    s->stijgtijd_us = m->t10 >= 0 && m->t90 >= 0 ? m->t90 - m->t10 : -1;
    s->overschot = m->over;
    s->restfout = fout_van(laatste, s->naar, aantalpos);
    // Stays -1 at each early return below.
    s->insteltijd_us = -1;
    if (m->in_band == s->einde)
        return;
    // A position is there once the antenna rests; a running step must stay
    // within the band a while first.
    if (laatste->lus != lus_continu && laatste->snelheid != 0)
        return;
    // Only a step still running has to wait: 10 rows of 50000 us are just enough. A closed one may
    // have entered the band on its last row.
    if (!s->afgesloten &&
        static_cast<int64_t>(s->einde - m->in_band) * laatste->periode < stap_rust_us)
        return;
    // Up to the first row of the stretch; the waiting time is not counted in.
    s->insteltijd_us = m->in_band_t_us - s->t_us;
}

// The step closed (a later one, a new call or the end): out when it is one.
static bool sluit(struct stap_zoeker* z, int16_t aantalpos, struct stapresponsie* klaar)
{
    z->open = false;
    struct stapresponsie s = z->stap;
    s.afgesloten = true;
    // Worked out only now, because a burst may have moved `naar` since the step began.
    s.grootte = verschil(s.lus, s.naar, s.van, aantalpos);
    if (s.grootte == 0)  // a step to where the loop already was (a stop at the position)
        return false;
    *klaar = s;
    return true;
}

bool stap_zoeker_rij(struct stap_zoeker* z, const struct samplerij* r, int16_t aantalpos,
                     struct stapresponsie* klaar)
{
    bool uit = false;
    const size_t k = z->k++;
    const struct samplerij* voor = k > 0 ? &z->vorige : nullptr;
    // The first row counts as new, which also keeps `voor` from being read while it is null.
    const bool nieuw = !voor || nieuwe_aanroep(voor, r);
    if (nieuw && z->open)
        uit = sluit(z, aantalpos, klaar);
    // A move's step is its whole call; the continuous loops step where
    // the set point changes.
    const bool wijziging = !nieuw && samplerij_setpunt(r) != samplerij_setpunt(voor);
    const int32_t kant =
        wijziging ? teken_van(verschil(r->lus, samplerij_setpunt(r), samplerij_setpunt(voor), aantalpos)) : 0;
    // Counted from the latest change, not from the step's start: changes at 0, 0.2 and 0.4 s the
    // same way are one step.
    if (wijziging && z->open && r->t_us - z->laatste_wijziging < stap_samen_us && kant == z->richting) {
        // The same burst: the step goes on to the new value.
        z->stap.naar = samplerij_setpunt(r);
        z->laatste_wijziging = r->t_us;
    } else if (wijziging || (nieuw && r->lus == lus_beweging && r->sample == 1)) {
        // No longer open when the new call closed it above, so `klaar` is not overwritten and a
        // row gives at most one step.
        if (z->open)
            uit = sluit(z, aantalpos, klaar);
        struct stapresponsie s {};
        s.lus = r->lus;
        s.begin = k;
        s.t_us = r->t_us;
        s.bron = r->lus == lus_beweging ? 0 : bron_van(r);
        // A new call has no earlier row of its own, so a move starts from its first position;
        // otherwise the row before the change holds the old value.
        s.van = !voor || nieuw ? r->positie : r->lus == lus_continu ? voor->snelheid
                                                                    : voor->positie;
        s.naar = samplerij_setpunt(r);
        s.band = stap_band(r->lus);
        z->stap = s;
        z->open = true;
        z->laatste_wijziging = r->t_us;
        z->richting = kant;
    }
    // A step closed by this row was copied out before this, so it ends at k and the row belongs to
    // the next one.
    if (z->open)
        z->stap.einde = k + 1;
    // Must come last: `voor` points into z->vorige, and copying earlier would compare the row with
    // itself.
    z->vorige = *r;
    return uit;
}

bool stap_zoeker_einde(struct stap_zoeker* z, int16_t aantalpos, bool loopt_nog, struct stapresponsie* klaar)
{
    if (!z->open)
        return false;
    const bool uit = sluit(z, aantalpos, klaar);
    // Undoes the mark set by sluit for a call that still runs, so that the meter asks for the time
    // in the band. `klaar` is written here even when the result is false.
    klaar->afgesloten = !loopt_nog;
    return uit;
}

void stapresponsies(const struct samplerij* rijen, size_t n, int16_t aantalpos, bool loopt_nog,
                    std::vector<struct stapresponsie>& uit)
{
    uit.clear();
    struct stap_zoeker z {};
    struct stapresponsie s;
    // Measures the step in `s` by a second pass over its rows. Steps do not overlap, so a row is
    // measured at most once.
    auto meet = [&] {
        struct stap_meter m;
        stap_meter_begin(&m, &s);
        for (size_t k = s.begin; k < s.einde; k++)
            stap_meter_rij(&m, &s, &rijen[k], aantalpos);
        stap_meter_einde(&m, &s, aantalpos);
        uit.push_back(s);
    };
    for (size_t k = 0; k < n; k++)
        if (stap_zoeker_rij(&z, &rijen[k], aantalpos, &s))
            meet();
    // The last step has no later row to close it. Without rows nothing is open and `uit` stays
    // empty.
    if (stap_zoeker_einde(&z, aantalpos, loopt_nog, &s))
        meet();
}

float stap_overschot_procent(const struct stapresponsie* s)
{
    // Relies on `grootte` not being 0, which sluit sees to. 6 counts over on a step of 200 is 3 %.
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
    // One factor turns all values of the line into the unit shown. At 4096 counts a turn, 512 to
    // 625 reads 45.00 -> 54.93 deg.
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
    // `grootte` is printed beside both ends because across north it is not their difference: 350
    // to 10 degrees is +20. Text longer than `lengte` is cut off.
    std::snprintf(tekst, lengte,
                  "%s, step %u at %.2f s (%s): %.2f -> %.2f%s (%+.2f%s): rise %s, "
                  "overshoot %.1f %% (%.2f%s), settling %s (band %.2f%s), error %+.2f%s",
                  modus ? modus : lus_modus(s->lus), static_cast<unsigned>(nummer),
                  static_cast<double>(s->t_us) / 1e6, bron, s->van * eenheid, s->naar * eenheid, naam,
                  s->grootte * eenheid, naam, stijg, static_cast<double>(stap_overschot_procent(s)),
                  s->overschot * eenheid, naam, instel, s->band * eenheid, naam,
                  s->restfout * eenheid, naam);
}
