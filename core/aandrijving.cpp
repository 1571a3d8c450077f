// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/aandrijving.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Within a run of one sample period the step response of a stage depends on
// the samples n since its input changed alone: the factor 1 - 1/e^(t/T) of
// each n is computed once and kept, for each of the two time constants.  The
// table grows with the largest n asked for: a run whose inputs keep changing
// touches a few pages of it, not the half megabyte that every n would need.
struct stapfactoren {
    uint16_t periode = 0;
    int32_t T = 0;
    std::vector<double> factor;  // -1: not yet computed
};
stapfactoren geheugen[2];

double stapfactor(uint16_t n, uint16_t periode, int32_t T)
{
    stapfactoren& g = geheugen[T == tijdconstante1 ? 0 : 1];
    if (g.periode != periode || g.T != T) {
        g.periode = periode;
        g.T = T;
        g.factor.clear();
    }
    if (n >= g.factor.size())
        g.factor.resize(std::min<size_t>(65536, std::max<size_t>(size_t(n) + 1, 2 * g.factor.size())), -1.0);
    double& f = g.factor[n];
    if (f < 0.0) {
        // n and periode both reach 65535: the product needs more than 31 bits.
        const int64_t t = static_cast<int64_t>(n) * periode;
        const double x = std::pow(2.718281828459045, static_cast<double>(t) / static_cast<double>(T));
        // After a long quiet stretch x is infinite, 1/x is 0 and the output
        // equals the input.
        f = 1.0 - 1.0 / x;
    }
    return f;
}

}  // namespace

void proces(int16_t* out, int16_t vout, int16_t* fout, uint16_t* time,
            int16_t* otime, uint16_t periode, int32_t T)
{
    int16_t u = *out;
    uint16_t c = *time;

    // A new input: the step is taken to have begun one sample back, from the
    // output the stage had then.
    if (u != vout && c != 0) {
        *otime = static_cast<int16_t>(static_cast<uint16_t>(c - 1));
        *fout = vout;
    }
    if (c != 0) {
        uint16_t n = static_cast<uint16_t>(c - static_cast<uint16_t>(*otime));
        int16_t sprong = static_cast<int16_t>(u - *fout);
        double y = *fout + sprong * stapfactor(n, periode, T);
        *out = static_cast<int16_t>(y);
    } else {
        *out = 0;
        *otime = 0;
    }
}

int16_t aantal_posities(uint16_t aantalbits)
{
    return static_cast<int16_t>(static_cast<int32_t>(std::pow(2.0, aantalbits)));
}

void aandrijving_start(struct aandrijving* a, uint16_t positie, uint16_t aantalbits)
{
    *a = aandrijving{};
    a->aantalpos = aantal_posities(aantalbits);
    a->positie = positie;
    a->oldpositie = positie;
}

// Both stages and the sample counter: the speed of the sample in a->out.
static void stadia(struct aandrijving* a, uint16_t periode)
{
    a->oldpositie = a->positie;
    proces(&a->out, a->vout1, &a->fout1, &a->time, &a->otime1, periode, tijdconstante1);
    a->vout1 = a->out;
    proces(&a->out, a->vout2, &a->fout2, &a->time, &a->otime2, periode, tijdconstante2);
    a->vout2 = a->out;
    a->time = static_cast<uint16_t>(a->time + 1);
}

void aandrijving_stap(struct aandrijving* a, uint16_t periode)
{
    stadia(a, periode);
    a->positie = verschuif(a->positie, a->out, a->aantalpos);
}

void aandrijving_stap_tussen(struct aandrijving* a, uint16_t periode, uint16_t hoogste)
{
    stadia(a, periode);
    const int32_t p = static_cast<int32_t>(a->positie) + a->out;
    if (p >= 0 && p <= hoogste) {
        a->positie = static_cast<uint16_t>(p);
        return;
    }
    // The limit switch: the drive stops dead at the stop.
    a->positie = p < 0 ? 0 : hoogste;
    a->out = 0;
    a->vout1 = 0;
    a->vout2 = 0;
}

uint16_t verschuif(uint16_t positie, int16_t out, int16_t aantalpos)
{
    uint16_t rond = static_cast<uint16_t>(aantalpos);
    if (out >= 0) {
        positie = static_cast<uint16_t>(positie + out);
        if (positie >= rond)
            positie = static_cast<uint16_t>(positie - rond);
    } else {
        if (static_cast<uint16_t>(-out) > positie)
            positie = static_cast<uint16_t>(positie + rond);
        positie = static_cast<uint16_t>(positie + out);
    }
    return positie;
}

void meet_snelheid(struct aandrijving* a)
{
    a->oldsnelheid = a->snelheid;
    a->snelheid = kortste_verschil(a->positie, a->oldpositie, a->aantalpos);
}

int16_t kortste_verschil(uint16_t a, uint16_t b, int16_t aantalpos)
{
    int16_t d = static_cast<int16_t>(a - b);
    if (d < 0)
        d = static_cast<int16_t>(d + aantalpos);
    if (d > aantalpos / 2)
        d = static_cast<int16_t>(d - aantalpos);
    return d;
}
