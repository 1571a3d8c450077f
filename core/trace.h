// SPDX-License-Identifier: GPL-2.0-or-later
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

struct samplerij;
// One row.  The key column is what the sample read: empty for none, the code
// of a plain key, 0:scan for an extended pair, or the source and set point of
// a request applied ("P:625", "M:12").
void trace_schrijf(const struct samplerij* r);
