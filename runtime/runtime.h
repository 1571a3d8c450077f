// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the runtime: the clock, the one-shot interval behind the BIOS
// event wait, the waits that let the program's polling loops idle, the key
// script as it plays, and the end of a run.
#pragma once
#include <climits>
#include <cstdint>

#include "host/host.h"
#include "runtime/run.h"

constexpr int64_t nooit_us = INT64_MAX;

// The options of the run (as runtime_start was given them).
const runtime_opties& runtime_huidige_opties();
// True while the run is headless on the virtual clock.
bool runtime_virtueel();

// Take input events, play the script steps that are due, present a frame
// when one is due; throws runtime_einde when the run must end.
void runtime_pomp();
// Wait until `tot_us`, the next input event, the next frame or the next
// script step, whichever comes first (on the virtual clock: jump there), then
// pump.  Real-time waits never last longer than 50 ms, so an end request is
// seen promptly.  On the real clock a wait for the end of the interval
// sleeps until a margin before it (runtime/wekmarge.h), pumps, and waits
// out the rest on the clock, so the sample after it starts on time.
void runtime_wacht_tot(int64_t tot_us);
// Wait for the next thing to happen while nothing runs (idle main loop): on
// the virtual clock with no source and within the script's time, until the
// next script step or the script's end; otherwise at most 50 ms.
void runtime_wacht_idle();
// Whether the key script still has steps to play.
bool runtime_script_loopt();

// End the run at the next waiting call (the first request wins).
void runtime_vraag_einde(int code, const char* reden);

// The one-shot interval of the event wait and its flag byte (bit 7).
void runtime_interval_start(uint32_t micro);
void runtime_interval_stop();
bool runtime_interval_loopt();  // armed and not yet seen elapsed
// The named wait of a loop that polls the flag byte of the event wait: with
// the interval armed, wait until it has elapsed (or until input, a frame or
// a script step comes first) and set bit 7 of the flag byte once it has;
// with the flag set, pump; with nothing armed, idle.  The caller then reads
// the flag byte, a plain read.  May end the run (runtime_einde).
void wacht_op_interval();

// The registered sources' descriptors, at most `max`: how many, or -1 when
// a source has work ready now.
int runtime_bron_descriptors(struct pollfd* fds, int max);
// Real clock: sleep until `tot_us`, ending early when a source's descriptor
// is ready.
void runtime_slaap_met_bronnen(int64_t tot_us);

// Whether the window may switch its renderer now: not while a control loop runs.
bool runtime_tekenaar_wissel_mag();

// Real clock: microseconds of CLOCK_MONOTONIC since runtime_start, and a
// precise sleep until such a time.
int64_t runtime_echte_klok_us();
void runtime_echte_slaap_tot(int64_t tot_us);
