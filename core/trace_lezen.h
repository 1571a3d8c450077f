// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a trace back (--trace-summary): its rows as sample records.
//
// The reader takes the bytes in pieces and holds at most one line, of at
// most trace_tekstregel_max bytes: a longer line is refused as soon as it is that
// long, so any input (a stream of zeros, a line of a gigabyte) is read in
// flat memory.  Messages quote the input as core/aanhaling.h does.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/samplerij.h"

// Longer than any row the trace writes (about 140 bytes at most).
constexpr size_t trace_tekstregel_max = 256;

struct trace_lezer {
    const char* naam;                      // the file, for messages
    int16_t aantalpos;                     // bounds the positions
    std::vector<struct samplerij>* rijen;  // the rows, when kept (nullptr: not)
    // Told of each row as it is read, when set.
    void (*bij_rij)(void* ctx, const struct samplerij* rij);
    void* ctx;
    // The steps of t_us within calls, counted by size (65535 for any
    // larger): the sample period is their middle one, in flat memory.
    std::vector<uint64_t> stappen;
    struct samplerij vorige;
    bool heeft_vorige;
    uint16_t periode;                       // after trace_lezer_einde
    char tekstregel[trace_tekstregel_max];  // the line read so far
    size_t lengte;
    size_t nummer;  // of that line, from 1
    bool kop_gehad;
    bool met_el;               // the header names the elevation's columns
    std::string fout;          // the first error: reading stops there
    std::string waarschuwing;  // a cut last row, left out
};

// Begin reading into `rijen` (cleared; nullptr to keep none: read through
// l->bij_rij, set after this call, or for the checks and the period alone).
void trace_lezer_begin(struct trace_lezer* l, const char* naam, int16_t aantalpos,
                       std::vector<struct samplerij>* rijen);
// The next piece; false at the first error (l->fout), after which the rest
// is not looked at.
bool trace_lezer_voer(struct trace_lezer* l, const char* data, size_t n);
// The end of the input.  A last line without its end of line is a row cut
// off (a full disk, a kill): it is left out with a warning.  l->periode
// and each kept row's `periode` are then the sample period the trace shows
// (the middle step of t_us within its calls, 50000 when it cannot tell); the
// settings the trace does not hold are 0.  false with l->fout.
bool trace_lezer_einde(struct trace_lezer* l);

// The rows of the trace on the open descriptor `fd`, read to its end; false
// with a one-line reason naming the file, line and the bytes at fault.
// `waarschuwing` gets a warning that left rows out, "" when none.
bool trace_lees(int fd, const char* naam, int16_t aantalpos, std::vector<struct samplerij>& rijen,
                std::string& fout, std::string& waarschuwing);
