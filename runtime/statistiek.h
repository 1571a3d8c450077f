// SPDX-License-Identifier: GPL-2.0-or-later
// The figures of --stats: how well a run kept time.
//
// A control sample is an interval of a 16-bit count (CX = 0) and of non-zero
// length: what a control loop arms once per sample.  The Scan dwell is armed
// with 32 bits; a dwell of 0 s is a 16-bit interval of length 0 and no sample.
//
// Lateness: a loop arms its next sample right after it saw the previous
// interval elapse, so that sample is due at the previous interval's end.  For
// a sample armed after a 16-bit interval that was seen elapsed, with no key
// poll or other runtime call in between, lateness = the clock at the arming
// - the end of that interval.  Samples that follow anything else (the first
// of a loop, one after the dwell) have no schedule and are not measured.  On
// the virtual clock the clock does not move between the two, so the lateness
// is 0 by construction.
//
// The latenesses are counted in a table of fixed size, exact to the
// microsecond up to 1023 us and to within 0.2 % above (the maximum exact),
// so that a run of any length holds its memory flat.
#pragma once
#include <cstdint>
#include <string>

struct statistiek_cijfers {
    uint64_t samples = 0;    // control samples armed
    uint64_t gemeten = 0;    // of them with a lateness measured
    int64_t mediaan_us = 0;  // lateness, nearest rank
    int64_t p99_us = 0;
    int64_t max_us = 0;
    double cpu_s = 0;   // processor time of the process since the start
    double wand_s = 0;  // wall time since the start
    double klok_s = 0;  // the runtime's clock (virtual when headless)
    bool virtueel = false;
    std::string tekenaar;         // the window's renderer, "" without a window
    double eerste_beeld_ms = -1;  // from the start to the first frame presented, < 0: none
};

// All counts from zero; the processor and wall time from now.
void statistiek_begin(bool virtueel);
// A sample armed; `te_laat_us` < 0 when it has no schedule.
void statistiek_sample(int64_t te_laat_us);
// The window's renderer in words.
void statistiek_tekenaar(const char* naam);
// The first frame of the window has just been presented.
void statistiek_eerste_beeld();
// The figures so far (the clock of the runtime given by the caller).
statistiek_cijfers statistiek_nu(int64_t klok_us);
// The lines that --stats prints: three, and with a window its renderer and
// when the first frame came.
std::string statistiek_tekst(const statistiek_cijfers& c);
