// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/frequentiemeting.h"

#include <cmath>
#include <cstdio>

#include "core/aandrijving.h"
#include "core/continu.h"
#include "core/lusinvoer.h"
#include "core/regel.h"

namespace {

constexpr double pi = 3.14159265358979323846;

// Three significant digits keep the limits in the messages short: 0.087890625 becomes 0.0879.
std::string getal(double w)
{
    char t[32];
    std::snprintf(t, sizeof t, "%.3g", w);
    return t;
}

}  // namespace

double bode_standaard_amplitude(int8_t lus) { return lus == bode_regel ? 45.0 : 20.0; }

bool bode_opzet_van(const struct parm* p, int8_t lus, double gegeven, struct bode_opzet* o,
                    std::string& fout)
{
    // The fields are filled before the range is checked, so after a false return `o` holds the
    // refused amplitude and must not be run.
    o->lus = lus;
    o->gegeven = gegeven;
    if (lus == bode_regel) {
        const double res = resolutie_van(p->aantalbits);
        o->midden = aantal_posities(p->aantalbits) / 2;
        o->amplitude = gegeven / res;
        // With a count coarser than 90 degrees the range below would have its lower end above its
        // upper one, so this case gets a message of its own.
        if (res > 90.0) {
            fout = "at " + std::to_string(p->aantalbits) + " bit one count is " + getal(res) +
                   " degrees: no amplitude of regel fits in a quarter turn";
            return false;
        }
        // Written as a negated range so that a NaN, which fails every comparison, is refused too.
        if (!(gegeven >= res && gegeven <= 90.0)) {
            fout = "the amplitude of regel is " + getal(res) + " to 90 degrees at " +
                   std::to_string(p->aantalbits) + " bits (one count to a quarter turn)";
            return false;
        }
        return true;
    }
    const int16_t hoogste = hoogste_setsnelheid(permin_van(p->periode, resolutie_van(p->aantalbits)));
    // One count per sample as a percentage of the largest set speed. With a largest speed of 40
    // this is 2.5 %, and 20 % gives an amplitude of 8 around 20: set speeds from 12 to 28.
    const double een = 100.0 / hoogste;
    o->midden = hoogste / 2.0;
    o->amplitude = gegeven / 100.0 * hoogste;
    if (!(gegeven >= een && gegeven <= 50.0)) {
        fout = "the amplitude of continu is " + getal(een) + " to 50 % of the largest set speed, " +
               std::to_string(hoogste) + " counts a sample (one count to half of it)";
        return false;
    }
    return true;
}

int32_t bode_setpunt(const struct bode_opzet* o, double f, uint16_t periode, uint32_t j)
{
    // Time comes from the sample number rather than a running sum, so rounding errors do not pile
    // up over a long run. At 50000 us and 0.1 Hz, sample 50 is at 2.5 s, a quarter period, where
    // the set point is at its top.
    const double t = static_cast<double>(j) * (periode / 1e6);
    return static_cast<int32_t>(std::lround(o->midden + o->amplitude * std::sin(2.0 * pi * f * t)));
}

struct sinuspassing bode_meet(const struct parm* p, const struct bode_opzet* o, double f)
{
    const struct bode_venster v = bode_venster_van(f, p->periode);
    const uint32_t alle = v.inschakel + v.samples;
    const double T = p->periode / 1e6;
    const int16_t aantalpos = aantal_posities(p->aantalbits);
    const uint16_t midden = static_cast<uint16_t>(aantalpos / 2);
    struct lusinvoer in {
        geen_toets, rot_aanvraag { aanvraag_geen, 0.0, 0, 0 }
    };
    struct sinussom som;
    sinussom_start(&som, f, o->amplitude);
    if (o->lus == bode_regel) {
        struct regel_stand st;
        regel_start(&st, p, midden);
        const double res = st.resolutie;
        in.aanvraag = rot_aanvraag{aanvraag_positie, 0.0, 0, bron_net};
        for (uint32_t j = 0; j < alle; ++j) {
            // The request is in degrees, so the rounded count is multiplied by the degrees per
            // count.
            in.aanvraag.az = bode_setpunt(o, f, p->periode, j) * static_cast<double>(res);
            regel_stap(p, &st, &in);
            // Settling samples run the loop but stay out of the fit. Time still counts from the
            // start of the run, so the fitted phase is relative to the set point's own sine.
            if (j >= v.inschakel)
                sinussom_neem(&som, j * T, kortste_verschil(st.a.positie, midden, aantalpos));
        }
    } else {
        struct continu_stand st;
        continu_start(&st, p, midden);
        for (uint32_t j = 0; j < alle; ++j) {
            continu_stap(p, &st, &in);
            // Set after the step, so sample j + 1 is the first to see it. Setting it before would
            // take one sample off the measured lag, 18 degrees at 1 Hz and 50000 us.
            st.setsnelheid = static_cast<int16_t>(bode_setpunt(o, f, p->periode, j));
            if (j >= v.inschakel) sinussom_neem(&som, j * T, st.a.snelheid);
        }
    }
    return sinussom_passing(&som);
}

std::vector<struct bode_rij> bode_meet_alles(const struct parm* p, const struct bode_opzet* o)
{
    const int n = bode_aantal(p->periode);
    std::vector<struct bode_rij> rijen(static_cast<size_t>(n));
    std::vector<double> gemeten(rijen.size()), model(rijen.size());
    for (int k = 0; k < n; ++k) {
        bode_rij& r = rijen[static_cast<size_t>(k)];
        r.f = bode_frequentie(k);
        r.gemeten = bode_meet(p, o, r.f);
        r.model = bode_model(p, o->lus, r.f);
        gemeten[static_cast<size_t>(k)] = r.gemeten.fase_graden;
        model[static_cast<size_t>(k)] = r.model.fase_graden;
    }
    // Unwrapping compares each phase with the one before, so it needs all rows in rising
    // frequency: -170 followed by 175 becomes -185.
    bode_fasen_ontvouwen(gemeten.data(), gemeten.size());
    bode_fasen_ontvouwen(model.data(), model.size());
    for (size_t k = 0; k < rijen.size(); ++k) {
        rijen[k].gemeten.fase_graden = gemeten[k];
        rijen[k].model.fase_graden = model[k];
    }
    return rijen;
}
