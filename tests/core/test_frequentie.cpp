// SPDX-License-Identifier: GPL-2.0-or-later
// The pieces of a frequency response against oracles of their own: the sine
// fit on signals whose sine is known (a square wave's by its series), the
// linear model against the same linear loop stepped sample by sample, the
// frequencies and windows counted by hand, and the figures of rows made up
// so that each crossing lies where it can be worked out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/frequentie.h"
#include "core/frequentiemeting.h"
#include "core/parm.h"

namespace {

constexpr double pi = 3.14159265358979323846;

TEST(SinusPassing, KnownSinesAndASquareWave)
{
    // 2.7 periods: the fit must not lean on whole periods.
    const double f = 0.5, T = 0.01;
    std::vector<double> sinus, blok;
    for (int i = 0; i < 540; ++i) {
        const double w = 2 * pi * f * (1.0 + i * T);
        sinus.push_back(3.0 + 2.0 * std::sin(w + 30.0 * pi / 180.0));
    }
    const sinuspassing s = sinus_passen(sinus.data(), sinus.size(), f, T, 1.0, 4.0);
    EXPECT_NEAR(s.versterking_db, 20 * std::log10(0.5), 1e-9);
    EXPECT_NEAR(s.fase_graden, 30.0, 1e-9);
    EXPECT_NEAR(s.c, 3.0, 1e-9);
    EXPECT_NEAR(s.onverklaard, 0.0, 1e-9);

    // A square wave of amplitude 1 about 5: its fundamental is 4/pi and carries
    // 8/pi^2 of its power; half a sample off so no sample sits on an edge.
    for (int i = 0; i < 10000; ++i) blok.push_back(std::sin(2 * pi * (i + 0.5) / 1000.0) > 0 ? 6.0 : 4.0);
    const sinuspassing b = sinus_passen(blok.data(), blok.size(), 1.0, 0.001, 0.0005, 1.0);
    EXPECT_NEAR(b.versterking_db, 20 * std::log10(4 / pi), 1e-4);
    EXPECT_NEAR(b.fase_graden, 0.0, 1e-3);
    EXPECT_NEAR(b.onverklaard, 1 - 8 / (pi * pi), 1e-4);

    // A response that never moved has no gain and no phase.
    const std::vector<double> stil(500, 7.0);
    const sinuspassing z = sinus_passen(stil.data(), stil.size(), f, T, 0.0, 4.0);
    EXPECT_TRUE(std::isinf(z.versterking_db) && z.versterking_db < 0);
    EXPECT_TRUE(std::isnan(z.fase_graden));
    EXPECT_TRUE(std::isnan(z.onverklaard));
}

// The linear loop stepped sample by sample in floating point: each lag moves
// 1 - e^(-T/tau) of the way to its input, the law's output reaches the drive
// a sample late, the set point reaches the law a sample late.
sinuspassing lineair_gestapt(const parm& p, int8_t lus, double f)
{
    const double T = p.periode / 1e6;
    const double a1 = 1 - std::exp(-p.periode / 90000.0), a2 = 1 - std::exp(-p.periode / 175000.0);
    const double K = lus == bode_regel ? p.Kpr : p.Kpir;
    const double beta = p.periode / 1000.0 / p.Tpi;
    double x1 = 0, v = 0, pos = 0, u = 0, integraal = 0, vorig = 0;
    std::vector<double> y;
    const int inschakel = 4000, n = static_cast<int>(std::lround(10 / (f * T)));
    for (int j = 0; j < inschakel + n; ++j) {
        const double s = std::sin(2 * pi * f * j * T);
        x1 += a1 * (u - x1);
        v += a2 * (x1 - v);
        pos += v;
        const double e = vorig - (lus == bode_regel ? pos : v);
        if (lus == bode_regel) {
            u = K * e;
        } else {
            integraal += beta * K * e;
            u = K * e + integraal;
        }
        vorig = s;
        if (j >= inschakel) y.push_back(lus == bode_regel ? pos : v);
    }
    return sinus_passen(y.data(), y.size(), f, T, inschakel * T, 1.0);
}

TEST(BodeModel, IsTheLinearLoopSteppedSampleBySample)
{
    parm p;
    vul_standaard(&p);
    parm snel = p;
    snel.periode = 20000;
    snel.Kpr = snel.Kpl = 0.14f;
    snel.Kpir = snel.Kpil = 0.7f;
    snel.Tpi = 300;
    for (const parm* q : {&p, &snel})
        for (int8_t lus : {bode_regel, bode_continu})
            for (double f : {0.02, 0.3, 1.0, 3.0}) {
                const sinuspassing g = lineair_gestapt(*q, lus, f);
                const bode_punt m = bode_model(q, lus, f);
                EXPECT_NEAR(m.versterking_db, g.versterking_db, 1e-6) << q->periode << " " << int(lus) << " " << f;
                EXPECT_NEAR(std::remainder(m.fase_graden - g.fase_graden, 360.0), 0.0, 1e-6)
                    << q->periode << " " << int(lus) << " " << f;
            }
}

TEST(BodeModel, TheTwoDirectionsGainsAreAveraged)
{
    parm p, q;
    vul_standaard(&p);
    q = p;
    p.Kpr = 0.06f;
    p.Kpl = 0.10f;
    const bode_punt a = bode_model(&p, bode_regel, 0.4), b = bode_model(&q, bode_regel, 0.4);
    EXPECT_NEAR(a.versterking_db, b.versterking_db, 1e-6);
    EXPECT_NEAR(a.fase_graden, b.fase_graden, 1e-6);
}

TEST(BodeFrequenties, TenADecadeUpToAQuarterOfTheSampleRate)
{
    EXPECT_DOUBLE_EQ(bode_frequentie(0), 0.01);
    EXPECT_DOUBLE_EQ(bode_frequentie(10), 0.1);
    EXPECT_EQ(bode_frequentie(20), 1.0);
    EXPECT_NEAR(bode_frequentie(7), 0.0501187, 1e-7);
    // 20 Hz: up to 5 Hz, so 3.98 Hz is the last (5.01 Hz is over).
    EXPECT_EQ(bode_aantal(50000), 27);
    // 50 Hz: up to 12.5 Hz, so 10 Hz is the last.
    EXPECT_EQ(bode_aantal(20000), 31);
    // 40 Hz: exactly 10 Hz is a quarter, and is in.
    EXPECT_EQ(bode_aantal(25000), 31);
}

TEST(BodeVenster, SettlesThreePeriodsAndTenSecondsAndFitsWholePeriods)
{
    const struct {
        double f;
        uint16_t periode;
        uint32_t inschakel, perioden, samples;
    } gevallen[] = {
        {0.01, 50000, 6000, 3, 6000},                // three periods of 100 s each way
        {0.1, 50000, 600, 3, 600},                   // 30 s, and three periods are 30 s
        {1.0, 50000, 200, 20, 400},                  // 10 s; 20 periods fill 20 s
        {bode_frequentie(26), 50000, 200, 80, 402},  // 3.98 Hz: 80 periods of 5.02 samples
        {10.0, 20000, 500, 200, 1000},
    };
    for (const auto& g : gevallen) {
        const bode_venster v = bode_venster_van(g.f, g.periode);
        EXPECT_EQ(v.inschakel, g.inschakel) << g.f;
        EXPECT_EQ(v.perioden, g.perioden) << g.f;
        EXPECT_EQ(v.samples, g.samples) << g.f;
    }
}

bode_rij rij(double f, double db, double fase)
{
    bode_rij r{};
    r.f = f;
    r.gemeten.versterking_db = db;
    r.gemeten.fase_graden = fase;
    return r;
}

TEST(BodeCijfers, CrossingsInterpolatedInLogFrequency)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    // -3 dB halfway from -2 to -4 dB between 10 and 100 Hz: 10^1.5; the
    // phase there halfway too; -90 degrees a quarter of the way from -80 to
    // -120 between 10 and 100 Hz: 10^1.25.
    const bode_rij a[] = {rij(1, 0.5, -10), rij(10, -2, -80), rij(100, -4, -120), rij(1000, -1, -200)};
    bode_cijfers c = bode_cijfers_van(a, 4);
    EXPECT_EQ(c.band, band_gevonden);
    EXPECT_NEAR(c.bandbreedte_hz, std::pow(10, 1.5), 1e-9);
    EXPECT_EQ(c.onder_rij, 1);
    EXPECT_NEAR(c.fase_band, -100, 1e-9);
    EXPECT_EQ(c.piek_rij, 0);
    EXPECT_TRUE(c.kwart_gevonden);
    EXPECT_NEAR(c.kwart_hz, std::pow(10, 1.25), 1e-9);

    // Never below -3 dB, the lag never 90 degrees; the peak is the highest.
    const bode_rij b[] = {rij(1, 0, -5), rij(2, 1.5, -20), rij(4, -2.9, -60)};
    c = bode_cijfers_van(b, 3);
    EXPECT_EQ(c.band, band_boven);
    EXPECT_EQ(c.piek_rij, 1);
    EXPECT_FALSE(c.kwart_gevonden);

    // A response that never moved: below -3 dB from the start, no peak.
    const bode_rij s[] = {rij(1, -inf, nan), rij(2, -inf, nan)};
    c = bode_cijfers_van(s, 2);
    EXPECT_EQ(c.band, band_onder);
    EXPECT_EQ(c.piek_rij, -1);
    EXPECT_FALSE(c.kwart_gevonden);
}

TEST(BodeFasen, UnwrappedByWholeTurnsPastMissingValues)
{
    double f[] = {-170, 175, std::nan(""), 100, -20};
    bode_fasen_ontvouwen(f, 5);
    EXPECT_EQ(f[0], -170);
    EXPECT_EQ(f[1], -185);
    EXPECT_TRUE(std::isnan(f[2]));
    EXPECT_EQ(f[3], -260);
    EXPECT_EQ(f[4], -380);
}

TEST(BodeSetpunt, TheSineRoundedToWholeCounts)
{
    parm p;
    vul_standaard(&p);
    bode_opzet o;
    std::string fout;
    ASSERT_TRUE(bode_opzet_van(&p, bode_regel, 45, &o, fout)) << fout;
    EXPECT_EQ(o.midden, 2048);
    EXPECT_EQ(o.amplitude, 512);
    // A quarter period at 0.25 Hz is 1 s = 20 samples; 1/12 period 20/3
    // samples is not whole: sample 3 is at 0.15 s.
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 0), 2048);
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 20), 2560);
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 60), 1536);
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 3), 2048 + 120);  // 512 sin(0.075 pi) = 119.52
    ASSERT_TRUE(bode_opzet_van(&p, bode_continu, 20, &o, fout)) << fout;
    EXPECT_EQ(o.midden, 51);
    EXPECT_NEAR(o.amplitude, 20.4, 1e-12);
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 20), 71);  // 71.4
    EXPECT_EQ(bode_setpunt(&o, 0.25, 50000, 60), 31);  // 30.6

    // The smallest amplitude is one count of the resolution in force.
    p.aantalbits = 10;
    EXPECT_TRUE(bode_opzet_van(&p, bode_regel, 0.36, &o, fout));
    EXPECT_FALSE(bode_opzet_van(&p, bode_regel, 0.35, &o, fout));
    EXPECT_EQ(fout, "the amplitude of regel is 0.352 to 90 degrees at 10 bits (one count to a quarter turn)");
    p.aantalbits = 1;
    EXPECT_FALSE(bode_opzet_van(&p, bode_regel, 45, &o, fout));
    EXPECT_EQ(fout, "at 1 bit one count is 180 degrees: no amplitude of regel fits in a quarter turn");
}

}  // namespace
