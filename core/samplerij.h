// SPDX-License-Identifier: GPL-2.0-or-later
// One sample of a control loop as a record: what the trace writes as a row
// and what the scope's ring keeps.  The loops fill it once a sample and hand
// it to samplerij_meld, which passes it on to both.
#pragma once
#include <cstdint>

// The three loops, as the trace names them.
enum lus_soort : int8_t {
    lus_beweging = 0,  // "regeling": a move to a set position
    lus_continu = 1,   // "regeling_snelheid_continu": Continu
    lus_regel = 2,     // "regeling_continu": Regel
};
constexpr int aantal_lussen = 3;

struct samplerij {
    int64_t t_us;     // the clock when the sample's interval was armed
    uint32_t sample;  // 1 at the first sample of a call
    int8_t lus;       // lus_soort
    int16_t state;
    uint16_t positie;
    int16_t snelheid;
    int16_t out;
    uint16_t setpositie;  // 0 in Continu
    int16_t setsnelheid;  // 0 in the position loops
    int32_t toets;        // what the sample read: -1 none, a code, 0x100 | scan
    char bron;            // the source of a request applied, as the trace
                          // writes it (trace_merk_van: 'P', 'M', 'S'), 0 when none
    int32_t aanvraag;     // the set point it asked for
    // The elevation axis, when the run has one (el set): the trace's last
    // four columns.
    bool el;
    uint16_t el_positie;
    int16_t el_snelheid;
    int16_t el_out;
    uint16_t el_setpositie;
    // The settings in force, for the scope (not in the trace).
    uint16_t periode;
    uint16_t aantalbits;
    int16_t maxout;
    int16_t minout;
};

// The trace's name of a loop, and the loop of a name (-1 when none).
const char* lus_naam(int8_t lus);
// The mode that runs a loop, as the menu names it: Scan, Continu, Regel.
const char* lus_modus(int8_t lus);
int8_t lus_van_naam(const char* naam);

// The set point the loop holds: the set speed in Continu, else the set position.
int32_t samplerij_setpunt(const struct samplerij* r);

// The row to the trace (when it is on) and to the scope's ring (when it
// records).
void samplerij_meld(const struct samplerij* r);
