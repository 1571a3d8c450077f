// SPDX-License-Identifier: GPL-2.0-or-later
// The paced sample of the control loops and the key it reads.
#pragma once
#include <cstdint>
#include "core/aandrijving.h"
#include "core/samplerij.h"
#include "core/parm.h"
#include "pc/bios.h"

// The event-wait flag byte at 0040:00A0.
far_ptr<uint8_t> sample_flag();

// Cancel and arm the interval of a sample.  Returns the clock at the arming
// when the trace or the scope records, else 0.
int64_t sample_begin(uint16_t periode);

// Poll bit 7 of the flag byte until the sample's interval has elapsed.
void sample_wacht(far_ptr<uint8_t> flag);

// At most one key: -1 none, a plain code, or 0x100 | scan for an extended key
// (both codes read).
int lees_toets();

// The row of a sample with what every loop has: the clock, the drive, the
// key and the settings; no set points and no request.
struct samplerij sample_rij(int64_t t_us, int8_t lus, uint32_t sample, int16_t state,
                            const struct aandrijving* a, int toets, const struct parm* p);
