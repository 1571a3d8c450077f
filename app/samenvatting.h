// SPDX-License-Identifier: GPL-2.0-or-later
// --trace-summary: the step-response figures of a trace on standard output.
#pragma once
#include <cstdint>
#include <cstdio>

// One line a step, in the order of the trace; `bits` the encoder resolution
// the trace was made with.  0 when done (a cut last row is left out with a
// warning on `fout`), 2 with a one-line error on `fout` when the trace
// cannot be read.
int trace_samenvatting(const char* pad, uint16_t bits, FILE* uit, FILE* fout);
