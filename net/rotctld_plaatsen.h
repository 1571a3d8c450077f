// SPDX-License-Identifier: GPL-2.0-or-later
// The places of the rotctld server: which place a new client gets, and when
// a quiet connection closes.  Pure: times in microseconds in, a place or a
// verdict out; the server reads the clock and does the closing.
#pragma once
#include <cstdint>

struct rot_plaats {
    bool bezet = false;
    int64_t laatste_tekstregel_us = 0;  // when its last line that was not empty came, or when it connected
    bool bediend = false;               // it has sent a line that was not empty
};

// Quiet this long, a connection gives its place to a new client when every
// place is taken.
constexpr int64_t rotctld_wijk_us = 10 * 1000000LL;
// Quiet this long, a connection is closed (--rotctld-idle; 0 for never).
constexpr int64_t rotctld_stil_standaard_us = 60 * 1000000LL;

// The place for a new client at `nu`: the first free one; when none is free,
// of the connections that never sent a line that was not empty, the one
// there longest, if for rotctld_wijk_us or more; when every place is held by
// one that did, the one quiet longest, if quiet for rotctld_wijk_us or more.
// A served connection thus keeps its place ahead of any that never sent a
// command.  The connection in the place found is closed for the new one; -1
// when there is none: the client is refused.
int rotctld_plaats_voor(const rot_plaats* plaatsen, int aantal, int64_t nu);
// Whether a connection that sent its last complete line at `laatste_us` has
// been quiet too long at `nu` (`grens_us` 0: never).
bool rotctld_te_stil(int64_t laatste_us, int64_t nu, int64_t grens_us);
