// SPDX-License-Identifier: GPL-2.0-or-later
#include "control/sample.h"

#include "core/scoopring.h"
#include "core/toetscodes.h"
#include "core/trace.h"
#include "pc/console.h"
#include "pc/graphics.h"
#include "runtime/run.h"
#include "port/eventwait.h"

// Times a control loop's sample and gathers its key and its row. sample_begin arms the interval
// that sets the flag, and sample_wacht spins on that flag, so the two must be called in that order
// in each sample.
far_ptr<uint8_t> sample_flag()
{
    return MK_FP<uint8_t>(0x40, 0xA0);
}

int64_t sample_begin(uint16_t periode)
{
    canceleventwait_micro();
    eventwait_micro(periode);
    return trace_aan() || scoopring_loopt() ? runtime_nu() : 0;
}

void sample_wacht(far_ptr<uint8_t> flag)
{
    while (!eventwait_voorbij(flag)) {
    }
}

int lees_toets()
{
    if (!kbhit())
        return geen_toets;
    int code = getch();
    // A first code of 0 announces an extended key: 0 followed by 0x4D gives 0x14D. Leaving the
    // second code unread would make it the next sample's key.
    if (code == 0)
        return extended_toets(static_cast<uint8_t>(getch()));
    return code & 0xFF;
}

struct samplerij sample_rij(int64_t t_us, int8_t lus, uint32_t sample, int16_t state,
                            const struct aandrijving* a, int toets, const struct parm* p)
{
    struct samplerij r {};
    r.t_us = t_us;
    r.sample = sample;
    r.lus = lus;
    r.state = state;
    r.positie = a->positie;
    r.snelheid = a->snelheid;
    r.out = a->out;
    r.toets = toets;
    r.periode = p->periode;
    r.aantalbits = p->aantalbits;
    r.maxout = p->maxout;
    r.minout = p->minout;
    return r;
}
