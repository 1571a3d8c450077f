// SPDX-License-Identifier: GPL-2.0-or-later
// Interval timer on the BIOS event wait (int 0x15, function 0x83).  The flag
// byte at 0040:00A0 gets bit 7 set when the armed interval has elapsed.
#pragma once
#include <cstdint>

#include "pc/bios.h"

void eventwait_micro(uint16_t micro);
void eventwait_micro_max(uint16_t high, uint16_t low);
void canceleventwait_micro();

// One turn of a loop polling the flag byte: the runtime's wait for the
// interval (wacht_op_interval), then a plain read of bit 7; true once the
// interval has elapsed.
bool eventwait_voorbij(far_ptr<uint8_t> flag);
