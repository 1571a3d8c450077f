// SPDX-License-Identifier: GPL-2.0-or-later
// Per-sample trace of the control loops as CSV (--trace FILE.csv).
//
// Rows are kept in memory and written whole, never a piece of one: when the
// store is full, at the end of each mode (trace_bewaar) and at the end of
// the run; on the real clock also at least twice a second, so that a run
// that is killed leaves its rows up to then.  The file goes through the
// output writer (core/uitvoer.h), and the new file takes the place of an old
// one at the first write of rows: a run that fails to start leaves the old
// trace as it was.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// Open the trace at `pad`; `echte_tijd` for a run on the real clock.  false
// with a one-line reason when it cannot be written.
bool trace_open(const char* pad, bool echte_tijd, std::string& fout);
// Trace into an already open stream (tests).
void trace_naar(FILE* f);
// Tracing is on.
bool trace_aan();
// Write the rows held now (the end of a mode).
void trace_bewaar();
// Write the rest, close and put the file in place; false when any of it
// failed (trace_fout says why).
bool trace_sluit();
// A run that did not start: close, and leave an old trace as it was.
void trace_weg();
// The first failure of the trace, "" when none.
const std::string& trace_fout();

// The header names the elevation's columns (a run with --elevation); set
// before the trace opens.
void trace_met_elevatie(bool aan);

struct samplerij;
// One row.  The key column is what the sample read: empty for none, the code
// of a plain key, 0:scan for an extended pair, or the source and set point of
// a request applied ("P:625", "M:12").  A row of the elevation axis ends
// with its position, speed, output and set position.
void trace_schrijf(const struct samplerij* r);
