// SPDX-License-Identifier: GPL-2.0-or-later
// Drive model: two first-order lag stages in place of power stage, motor and
// encoder, the position advance and the shortest-way difference.
#pragma once
#include <cstdint>

// Time constants of the two stages, microseconds.
constexpr int32_t tijdconstante1 = 90000;
constexpr int32_t tijdconstante2 = 175000;

// One lag stage, evaluated in closed form.  *out is the input on entry and
// the output on return.
void proces(int16_t* out, int16_t vout, int16_t* fout, uint16_t* time,
            int16_t* otime, uint16_t periode, int32_t T);

// The model and position state of one run of a control loop.
struct aandrijving {
    int16_t out;    // command before the chain, speed after it
    uint16_t time;  // sample counter of both stages
    int16_t vout1, fout1, otime1;
    int16_t vout2, fout2, otime2;
    int16_t aantalpos;  // counts per turn
    uint16_t positie;
    uint16_t oldpositie;
    int16_t snelheid;
    int16_t oldsnelheid;
};

// Counts per turn: 2.0^aantalbits truncated to 16 bits.
int16_t aantal_posities(uint16_t aantalbits);

// The model from rest at `positie`; speeds 0.
void aandrijving_start(struct aandrijving* a, uint16_t positie, uint16_t aantalbits);

// The drive part of one sample: remember the position, both stages, raise the
// sample counter, advance the position by the speed.
void aandrijving_stap(struct aandrijving* a, uint16_t periode);

// The same on an axis with end stops at 0 and `hoogste` counts: the position
// never wraps; a move that would pass a stop ends on it with the drive at
// rest (both stages 0), as a limit switch stops a motor.
void aandrijving_stap_tussen(struct aandrijving* a, uint16_t periode, uint16_t hoogste);

// positie advanced by `out` counts around a turn of aantalpos counts.
uint16_t verschuif(uint16_t positie, int16_t out, int16_t aantalpos);

// oldsnelheid = snelheid, snelheid = the change of position in this sample.
void meet_snelheid(struct aandrijving* a);

// a - b folded into -aantalpos/2 + 1 .. aantalpos/2.
int16_t kortste_verschil(uint16_t a, uint16_t b, int16_t aantalpos);
