// SPDX-License-Identifier: GPL-2.0-or-later
// The frequency response of a loop, as pure functions: the frequencies and
// the time spent at each, the least-squares fit of a sine to the response,
// the linear model of the loop beside it, and the figures read off the rows.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/parm.h"

// The two loops that follow a set point: Regel (a set position) and Continu
// (a set speed).
enum bode_lus : int8_t { bode_regel,
                         bode_continu };

// Frequencies ten a decade from 0.01 Hz: 0.01 Hz * 10^(k/10), k = 0, 1, ...
constexpr int bode_per_decade = 10;
// The number of frequencies up to a quarter of the sample rate.
int bode_aantal(uint16_t periode);
double bode_frequentie(int k);

// The samples spent at frequency `f`: a settling time of at least three
// periods and 10 s, then a whole number of periods (at least three and at
// least 20 s) that the fit uses.
struct bode_venster {
    uint32_t inschakel;  // samples before the fit
    uint32_t perioden;   // whole periods fitted
    uint32_t samples;    // samples fitted
};
struct bode_venster bode_venster_van(double f, uint16_t periode);

// The least-squares fit of a*sin + b*cos + c at `f` to a response, taken
// one sample at a time (nothing of the response is kept): gain |a + ib| / A
// in dB (-inf when the response never moved), phase atan2(b, a) in degrees
// (lag negative; NaN when it never moved), and the share of the response's
// variance about its mean that the sine leaves unexplained (NaN when it has
// none).
struct sinuspassing {
    double a, b, c;
    double versterking_db;
    double fase_graden;
    double onverklaard;
};
struct sinussom {
    double f, A;
    double m[3][3];  // sums of the products of sin, cos and 1
    double r[3];     // sums of each times the response
    double yy, y;    // sums of the response's squares and of the response
    uint64_t n;
    double laag, hoog;
};
void sinussom_start(struct sinussom* s, double f, double A);
// The response `y` at time `t_s` seconds.
void sinussom_neem(struct sinussom* s, double t_s, double y);
struct sinuspassing sinussom_passing(const struct sinussom* s);
// y[0..n), sample i at t0_s + i*T_s.
struct sinuspassing sinus_passen(const double* y, size_t n, double f, double T_s, double t0_s, double A);

// The linear model of the loop of `p` at `f`: the drive's two lags as they
// move when their input changes every sample, the law without its rounding,
// dead band or limits (the mean of the two directions' gains), one sample
// from the law to the drive and one from the set point to the law.  Phase in
// (-180, 180]; bode_fasen_ontvouwen makes a curve of it.
struct bode_punt {
    double versterking_db;
    double fase_graden;
};
struct bode_punt bode_model(const struct parm* p, int8_t lus, double f);

// Each finite phase moved by whole turns to lie within half a turn of the
// finite one before it.
void bode_fasen_ontvouwen(double* fase, size_t n);

struct bode_rij {
    double f;
    struct sinuspassing gemeten;
    struct bode_punt model;
};

// The figures of a response.
enum bode_band : int8_t {
    band_gevonden,  // falls below -3 dB between two rows
    band_onder,     // below -3 dB already at the lowest frequency
    band_boven,     // never below -3 dB in the range
};
struct bode_cijfers {
    int8_t band;            // bode_band
    double bandbreedte_hz;  // band_gevonden: interpolated in log f and dB
    int onder_rij;          // band_gevonden: the rows that bracket it
    double fase_band;       // the phase there, interpolated the same way
    int piek_rij;           // the row of the highest gain, -1 when none moved
    bool kwart_gevonden;    // the lag reaches 90 degrees in the range
    double kwart_hz;        // where, interpolated in log f
};
struct bode_cijfers bode_cijfers_van(const struct bode_rij* rijen, size_t n);
