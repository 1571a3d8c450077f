// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a trace back (--trace-summary): its rows as sample records.
#pragma once
#include <string>
#include <vector>

#include "core/samplerij.h"

// The rows of the trace at `pad`.  Each row's `periode` is the sample period
// the trace shows (the commonest step of t_us within its calls, 50000 when it
// cannot tell); the settings the trace does not hold are 0.  `aantalpos`
// bounds the positions.  false with a one-line reason naming the line at fault.
bool trace_lees(const char* pad, int16_t aantalpos, std::vector<struct samplerij>& rijen,
                std::string& fout);
