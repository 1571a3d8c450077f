// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/frequentie.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "core/aandrijving.h"

namespace {

// Measures a loop's frequency response from samples and computes the one a linear model predicts.
// bode_aantal, bode_frequentie and bode_venster_van lay out frequencies and measuring windows. For
// a measurement sinussom_start comes first, then sinussom_neem once per sample, and
// sinussom_passing solves for the sine; sinus_passen does all three on an array. bode_cijfers_van
// finds the bandwidth and the -90 degree frequency by interpolating between neighbouring rows, so
// the phases need bode_fasen_ontvouwen first.
constexpr double pi = 3.14159265358979323846;
constexpr double geen = std::numeric_limits<double>::quiet_NaN();

double sample_s(uint16_t periode) { return periode / 1e6; }

// Linear in log f between rows i and i + 1: the share of the way at which
// `w` lies between a and b.
double deel(double a, double b, double w)
{
    // A row b without any response has gain -infinity, which puts the crossing at row a; equal
    // values would divide by 0. Otherwise -1 and -5 with w = -3 give 0.5.
    if (!std::isfinite(b) || a == b) return 0.0;
    return (a - w) / (a - b);
}

double log_tussen(double f0, double f1, double d)
{
    return std::pow(10.0, std::log10(f0) + d * (std::log10(f1) - std::log10(f0)));
}

}  // namespace

int bode_aantal(uint16_t periode)
{
    // A quarter of the sample rate: 50000 us gives 5 Hz, so k runs to 26 (3.98 Hz) and the count
    // is 27. The margin of 1e-12 keeps a frequency equal to the limit despite rounding.
    const double kwart = 1e6 / periode / 4.0;
    int k = 0;
    while (bode_frequentie(k) <= kwart * (1.0 + 1e-12)) ++k;
    return k;
}

double bode_frequentie(int k)
{
    // 10^(k/10 - 2): the decades' own frequencies (0.1, 1, 10 Hz) exactly.
    return std::pow(10.0, static_cast<double>(k - 2 * bode_per_decade) / bode_per_decade);
}

// Both spans have a floor in periods and in seconds. With 50000 us, 0.1 Hz gives inschakel 600 and
// 3 periods in 600 samples; 1 Hz gives 200 and 20 periods in 400. The 1e-9 stops a rounding error
// from adding one.
struct bode_venster bode_venster_van(double f, uint16_t periode)
{
    const double T = sample_s(periode);
    struct bode_venster v;
    v.inschakel = static_cast<uint32_t>(std::ceil(std::max(3.0 / f, 10.0) / T - 1e-9));
    v.perioden = static_cast<uint32_t>(std::max(3.0, std::ceil(20.0 * f - 1e-9)));
    v.samples = static_cast<uint32_t>(std::lround(v.perioden / (f * T)));
    return v;
}

void sinussom_start(struct sinussom* s, double f, double A)
{
    *s = sinussom{};
    s->f = f;
    s->A = A;
}

// Adds one sample to the least-squares sums for y = a sin + b cos + c, so memory does not grow
// with the run. The fitted phase is relative to a sine that starts at t_s = 0.
void sinussom_neem(struct sinussom* s, double t_s, double y)
{
    const double w = 2.0 * pi * s->f * t_s;
    const double g[3] = {std::sin(w), std::cos(w), 1.0};
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) s->m[r][k] += g[r] * g[k];
        s->r[r] += g[r] * y;
    }
    s->yy += y * y;
    s->y += y;
    if (s->n == 0 || y < s->laag) s->laag = y;
    if (s->n == 0 || y > s->hoog) s->hoog = y;
    ++s->n;
}

struct sinuspassing sinussom_passing(const struct sinussom* s)
{
    struct sinuspassing p {};
    // Three unknowns need three samples, and a flat response would make totaal 0.
    if (s->n < 3 || s->laag == s->hoog) {
        // A response that never moved: no sine in it at all.
        p.versterking_db = -std::numeric_limits<double>::infinity();
        p.fase_graden = geen;
        p.onverklaard = geen;
        return p;
    }
    // The normal equations, solved by elimination with the largest pivot.
    double m[3][4];
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) m[r][k] = s->m[r][k];
        m[r][3] = s->r[r];
    }
    for (int k = 0; k < 3; ++k) {
        int best = k;
        for (int r = k + 1; r < 3; ++r)
            if (std::fabs(m[r][k]) > std::fabs(m[best][k])) best = r;
        // Swaps whole rows, right-hand side included, so the unknowns keep their order.
        std::swap(m[k], m[best]);
        for (int r = k + 1; r < 3; ++r) {
            const double q = m[r][k] / m[k][k];
            for (int c = k; c < 4; ++c) m[r][c] -= q * m[k][c];
        }
    }
    double x[3];
    for (int k = 2; k >= 0; --k) {
        double t = m[k][3];
        for (int c = k + 1; c < 3; ++c) t -= m[k][c] * x[c];
        x[k] = t / m[k][k];
    }
    p.a = x[0];
    p.b = x[1];
    p.c = x[2];
    // The squares left: sum (y - g.x)^2 = yy - 2 x.r + x.M.x.
    double rest = s->yy;
    for (int r = 0; r < 3; ++r) {
        rest -= 2.0 * x[r] * s->r[r];
        for (int k = 0; k < 3; ++k) rest += x[r] * s->m[r][k] * x[k];
    }
    const double totaal = s->yy - s->y * s->y / static_cast<double>(s->n);
    // a sin + b cos is one sine of amplitude hypot(a, b): a = 0, b = -0.5 and A = 1 give -6.02 dB
    // at -90 degrees, a lag.
    p.versterking_db = 20.0 * std::log10(std::hypot(p.a, p.b) / s->A);
    p.fase_graden = std::atan2(p.b, p.a) * 180.0 / pi;
    // Rounding can push rest just below 0 on a near perfect fit.
    p.onverklaard = std::clamp(rest / totaal, 0.0, 1.0);
    return p;
}

struct sinuspassing sinus_passen(const double* y, size_t n, double f, double T_s, double t0_s, double A)
{
    struct sinussom s;
    sinussom_start(&s, f, A);
    for (size_t i = 0; i < n; ++i) sinussom_neem(&s, t0_s + static_cast<double>(i) * T_s, y[i]);
    return sinussom_passing(&s);
}

struct bode_punt bode_model(const struct parm* p, int8_t lus, double f)
{
    using c = std::complex<double>;
    const double T = p->periode;
    // One sample of delay at frequency f; f must not be 0, where 1 - zi vanishes.
    const c zi = std::polar(1.0, -2.0 * pi * f * sample_s(p->periode));
    // One lag stage whose input changes every sample: it moves the fraction
    // 1 - e^(-T/tau) of the way to its input.
    auto trap = [&](double tau) {
        const double a = 1.0 - std::exp(-T / tau);
        return a / (1.0 - (1.0 - a) * zi);
    };
    // From the law's output to the speed: a sample late into the drive.
    const c aandrijving = zi * trap(tijdconstante1) * trap(tijdconstante2);
    c G, C;
    if (lus == bode_regel) {
        G = aandrijving / (1.0 - zi);  // the position sums the speed
        C = 0.5 * (static_cast<double>(p->Kpr) + static_cast<double>(p->Kpl));
    } else {
        G = aandrijving;
        // The integral's share per sample, with Tpi in ms: 50000 us and 500 give 0.1.
        const double beta = T / p->Tpi / 1000.0;
        C = 0.5 * (static_cast<double>(p->Kpir) + static_cast<double>(p->Kpil)) * (1.0 + beta / (1.0 - zi));
    }
    // The set point reaches the law a sample after it is given.
    const c H = zi * C * G / (1.0 + C * G);
    return bode_punt{20.0 * std::log10(std::abs(H)), std::arg(H) * 180.0 / pi};
}

void bode_fasen_ontvouwen(double* fase, size_t n)
{
    double vorig = geen;
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(fase[i])) continue;
        // After -170 a raw 175 lies 345 higher and becomes -185. Rows without a phase are passed
        // over, so the next one compares with the last finite phase.
        if (std::isfinite(vorig)) fase[i] -= 360.0 * std::round((fase[i] - vorig) / 360.0);
        vorig = fase[i];
    }
}

struct bode_cijfers bode_cijfers_van(const struct bode_rij* r, size_t n)
{
    struct bode_cijfers c {};
    c.band = band_boven;
    c.bandbreedte_hz = geen;
    c.onder_rij = -1;
    c.fase_band = geen;
    c.piek_rij = -1;
    c.kwart_hz = geen;
    for (size_t i = 0; i < n; ++i) {
        const double g = r[i].gemeten.versterking_db;
        if (std::isfinite(g) && (c.piek_rij < 0 || g > r[c.piek_rij].gemeten.versterking_db))
            c.piek_rij = static_cast<int>(i);
    }
    // Negated so that a NaN gain counts as below too.
    if (n > 0 && !(r[0].gemeten.versterking_db >= -3.0)) c.band = band_onder;
    for (size_t i = 1; i < n && c.band == band_boven; ++i) {
        const double g0 = r[i - 1].gemeten.versterking_db, g1 = r[i].gemeten.versterking_db;
        if (!(g1 < -3.0)) continue;
        const double d = deel(g0, g1, -3.0);
        c.band = band_gevonden;
        c.onder_rij = static_cast<int>(i - 1);
        c.bandbreedte_hz = log_tussen(r[i - 1].f, r[i].f, d);
        const double p0 = r[i - 1].gemeten.fase_graden, p1 = r[i].gemeten.fase_graden;
        c.fase_band = std::isfinite(p1) ? p0 + d * (p1 - p0) : p0;
    }
    for (size_t i = 1; i < n; ++i) {
        const double p0 = r[i - 1].gemeten.fase_graden, p1 = r[i].gemeten.fase_graden;
        // A first row already at or past -90 has no row before it to interpolate from, so its own
        // frequency is taken. This takes at least two rows, as the loop starts at 1.
        if (i == 1 && p0 <= -90.0) {
            c.kwart_gevonden = true;
            c.kwart_hz = r[0].f;
            break;
        }
        if (std::isfinite(p0) && std::isfinite(p1) && p0 > -90.0 && p1 <= -90.0) {
            c.kwart_gevonden = true;
            c.kwart_hz = log_tussen(r[i - 1].f, r[i].f, deel(p0, p1, -90.0));
            break;
        }
    }
    return c;
}
