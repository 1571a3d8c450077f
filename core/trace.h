// Per-sample trace of the control loops as CSV (--trace FILE.csv).
#pragma once
#include <cstdint>
#include <cstdio>

extern FILE* trace_bestand;  // null while tracing is off

// Open the trace and write its header; false when the file cannot be opened.
bool trace_open(const char* pad);
// Trace into an already open stream (tests); writes the header.
void trace_naar(FILE* f);
void trace_sluit();

// One row.  `sleutel` is what the sample read: -1 none, 0..255 a plain code,
// 0x100 | scan for an extended pair; `net` is a network set-point text or null.
void trace_rij(int64_t t_us, const char* loop, uint32_t sample, int16_t state,
               uint16_t positie, int16_t snelheid, int16_t out, uint16_t setpositie,
               int16_t setsnelheid, int sleutel, const char* net = nullptr);
