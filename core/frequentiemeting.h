// SPDX-License-Identifier: GPL-2.0-or-later
// The frequency response of a loop measured on the loop's own steps: at each
// frequency the loop of the settings runs from rest, its set point a sine
// rounded to whole counts every sample, and its response is fitted.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/frequentie.h"
#include "core/parm.h"

// The set point of a run.  Regel: a set position centred on half a turn
// (180 degrees), its amplitude in degrees.  Continu: a set speed around half
// the largest set speed, its amplitude in per cent of the largest set speed,
// so that the speed never changes sign.
struct bode_opzet {
    int8_t lus;        // bode_lus
    double gegeven;    // the amplitude as given: degrees, or per cent
    double midden;     // counts, or counts per sample
    double amplitude;  // counts, or counts per sample
};

// 45 degrees for Regel, 20 % for Continu.
double bode_standaard_amplitude(int8_t lus);
// The set-up of `lus` with the amplitude as given; false with a line giving
// the range in `fout`.  Regel takes one count up to a quarter turn, so that
// the error stays inside half a turn; Continu one count per sample up to
// 50 %.
bool bode_opzet_van(const struct parm* p, int8_t lus, double gegeven, struct bode_opzet* o,
                    std::string& fout);

// The set point of sample j (0 the first) at `f`: midden + amplitude *
// sin(2 pi f j T), rounded to whole counts.  It reaches the law in sample
// j + 1, as a change by a key or a tracking program does.
int32_t bode_setpunt(const struct bode_opzet* o, double f, uint16_t periode, uint32_t j);

// One frequency: the loop from rest at the centre, run through its own step
// (regel_stap with the set position as a tracking program's request each
// sample, continu_stap with the set speed set after each sample), the
// response fitted over the window of bode_venster_van.
struct sinuspassing bode_meet(const struct parm* p, const struct bode_opzet* o, double f);

// Every frequency of the range, the model beside it, both phases unwrapped.
std::vector<struct bode_rij> bode_meet_alles(const struct parm* p, const struct bode_opzet* o);
