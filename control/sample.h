// The paced sample of the control loops and the key it reads.
#pragma once
#include <cstdint>
#include "platform/bios.h"

// The event-wait flag byte at 0040:00A0.
far_ptr<uint8_t> sample_flag();

// Cancel and arm the interval of a sample.  Returns the clock at the arming
// when the trace is on, else 0.
int64_t sample_begin(uint16_t periode);

// Poll bit 7 of the flag byte until the sample's interval has elapsed.
void sample_wacht(far_ptr<uint8_t> flag);

// At most one key: -1 none, a plain code, or 0x100 | scan for an extended key
// (both codes read).
int lees_toets();
