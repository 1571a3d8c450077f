// SPDX-License-Identifier: GPL-2.0-or-later
// Step-response figures of the control loops, from their samples: each
// change of the set position (Regel, a move) or of the set speed (Continu)
// is a step, and its rows run until the next change or the end of the call.
// One pure function over rows, used by the scope while the loop runs, by
// --trace-summary on a trace and so by tools/plot-trace.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/samplerij.h"

// Set-point changes the same way and closer together than this are one
// step: a burst of keys (Up Up Up, Alt+Right twice) is one step to its last
// value.  A change back is a new step however soon it comes.
constexpr int64_t stap_samen_us = 300000;
// A step that is still running counts as settled once it has stayed within
// the dead band for this long.
constexpr int64_t stap_rust_us = 500000;

struct stapresponsie {
    int8_t lus;             // lus_soort
    size_t begin, einde;    // the step's rows [begin, einde)
    int64_t t_us;           // when the step began: the clock of its first row
    char bron;              // 'K' a key, 'P' or 'M' rotctld, 'S' a serial line,
                            // 0 the set position a move was started with
    int32_t van;            // position (counts) or speed (counts a sample) before it
    int32_t naar;           // the set point after it
    int32_t grootte;        // naar - van the way the loop turns; never 0
    int32_t band;           // the loop's dead band, counts or counts a sample
    int64_t stijgtijd_us;   // from 10 % to 90 % of the way; -1 when 90 % is not reached
    int32_t overschot;      // how far it went past the set point, 0 when not
    int64_t insteltijd_us;  // from the step's start until it stays within the band; -1 not settled
    int32_t restfout;       // set point minus the value at the step's last row
    bool afgesloten;        // a later step or the end of the call closed it
};

// The dead band of a loop: what its own rest test takes as on target.  A
// move ends within 100 counts of its set position; Regel counts a sample as
// quiet only with no error left, and Continu's integral leaves no speed error.
int32_t stap_band(int8_t lus);

// The steps of rows[0..n) into `uit` (cleared first), in order.  A call
// starts where `sample` is 1, the loop changes or `sample` goes back; rows
// that begin in the middle of a call are taken as far as they go (a move
// whose first row is missing has no step).  `aantalpos` is the counts of a
// turn; a row's `periode` times its rows gives the time spent in the band.
// `loopt_nog`: the last call may still be running (the scope), so its last
// step stays open; otherwise the rows end with it (a trace).
void stapresponsies(const struct samplerij* rijen, size_t n, int16_t aantalpos, bool loopt_nog,
                    std::vector<struct stapresponsie>& uit);

// The same, a row at a time in flat memory (--trace-summary of a trace of
// any length).  The finder takes the rows in order and gives each step when
// it closes, its figures not yet measured; the meter then takes the step's
// rows [begin, einde) again, in order, and fills in the figures.
struct stap_zoeker {
    size_t k = 0;  // rows taken
    struct samplerij vorige {};
    bool open = false;  // `stap` is still running
    struct stapresponsie stap {};
    int64_t laatste_wijziging = 0;
    int32_t richting = 0;  // the way its set point moved: +1 up, -1 down
};
// Row `r` (the next); true with the step it closed in `klaar`.
bool stap_zoeker_rij(struct stap_zoeker* z, const struct samplerij* r, int16_t aantalpos,
                     struct stapresponsie* klaar);
// After the last row: true with the last step in `klaar`.
bool stap_zoeker_einde(struct stap_zoeker* z, int16_t aantalpos, bool loopt_nog, struct stapresponsie* klaar);

struct stap_meter {
    int32_t teken;
    int64_t maat;
    int64_t t10, t90;
    int32_t over;
    size_t k;        // the row taken next
    size_t in_band;  // the first row of the last stretch within the band, einde for none
    int64_t in_band_t_us;
    struct samplerij laatste;
};
void stap_meter_begin(struct stap_meter* m, const struct stapresponsie* s);
void stap_meter_rij(struct stap_meter* m, const struct stapresponsie* s, const struct samplerij* r, int16_t aantalpos);
void stap_meter_einde(const struct stap_meter* m, struct stapresponsie* s, int16_t aantalpos);

// Overshoot in per cent of the step.
float stap_overschot_procent(const struct stapresponsie* s);

// A time of the figures: "1.60 s", or "-" for one that does not exist.
void stap_tijd_tekst(int64_t us, char* tekst, size_t lengte);

// One line of the figures for people and for tools: the mode, the step's
// number `nummer` within it, start, source, the step in degrees (rev/min for
// Continu) and the figures, "-" for a figure that does not exist:
//   Regel, step 1 at 2.90 s (K): 45.00 -> 54.93 deg (+9.93 deg): rise ...
// `resolutie` degrees a count, `permin` rev/min per count a sample.
// `modus` names the line's mode in place of the loop's ("Elevatie").
void stap_tekstregel(const struct stapresponsie* s, uint32_t nummer, float resolutie, float permin, char* tekst,
                     size_t lengte, const char* modus = nullptr);
