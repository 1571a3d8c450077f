// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/opnameklok.h"

#include <algorithm>

// Keeps v, the time a replay will have reached, by giving each armed interval a span on v and
// placing reads inside it; om closes the span at its end, stop leaves v where it is.
void opnameklok_start(opnameklok* k, uint32_t micro, int64_t echt)
{
    k->loopt = true;
    k->begin = k->v;
    k->eind = k->v + micro;
    k->echt_begin = echt;
    k->gewacht = false;
}

void opnameklok_om(opnameklok* k)
{
    if (k->loopt) k->v = std::max(k->v, k->eind);
    k->loopt = false;
}

void opnameklok_stop(opnameklok* k) { k->loopt = false; }

void opnameklok_wacht(opnameklok* k) { k->gewacht = true; }

int64_t opnameklok_lees(opnameklok* k, int64_t echt, bool rond)
{
    int64_t t;
    if (k->loopt && !k->gewacht)
        t = k->begin;
    else if (k->loopt)
        t = std::min(k->begin + std::max<int64_t>(echt - k->echt_begin, 0), k->eind - 1);
    else
        t = rond ? (echt + 500) / 1000 * 1000 : echt;
    // With micro 0 the cap eind - 1 lies before begin, and this max keeps v from running back.
    k->v = std::max(k->v, t);
    return k->v;
}
