// SPDX-License-Identifier: GPL-2.0-or-later
#include "net/rotctld_plaatsen.h"

// Chooses a client's place in one pass over the array and judges idleness by elapsed microseconds,
// keeping no state between calls.
int rotctld_plaats_voor(const rot_plaats* plaatsen, int aantal, int64_t nu)
{
    int stilste = -1;
    for (int k = 0; k < aantal; k++) {
        if (!plaatsen[k].bezet)
            return k;
        // Never served before served; within each, the one quiet longest.
        if (stilste < 0 || plaatsen[k].bediend < plaatsen[stilste].bediend ||
            (plaatsen[k].bediend == plaatsen[stilste].bediend &&
             plaatsen[k].laatste_tekstregel_us < plaatsen[stilste].laatste_tekstregel_us))
            stilste = k;
    }
    // Only this one candidate is tested: an unserved client 3 s old gives -1 even when a served
    // one has been quiet for 60 s.
    if (stilste >= 0 && nu - plaatsen[stilste].laatste_tekstregel_us >= rotctld_wijk_us)
        return stilste;
    return -1;
}

bool rotctld_te_stil(int64_t laatste_us, int64_t nu, int64_t grens_us)
{
    return grens_us > 0 && nu - laatste_us >= grens_us;
}
