// SPDX-License-Identifier: GPL-2.0-or-later
#include "port/eventwait.h"

#include "pc/bios.h"
#include "runtime/runtime.h"

// CX, the high word of the interval, stays 0, so the longest wait here is 65535 microseconds.
void eventwait_micro(uint16_t micro)
{
    struct REGPACK r = {};
    r.r_ax = 0x8300;
    r.r_es = 0x0040;
    r.r_bx = 0x00A0;
    r.r_cx = 0;
    r.r_dx = micro;
    intr(0x15, &r);
}

// CX:DX form one 32-bit count of microseconds: high 1 with low 0 asks for 65536.
void eventwait_micro_max(uint16_t high, uint16_t low)
{
    struct REGPACK r = {};
    r.r_ax = 0x8300;
    r.r_es = 0x0040;
    r.r_bx = 0x00A0;
    r.r_cx = high;
    r.r_dx = low;
    intr(0x15, &r);
}

// AL = 1 cancels the pending wait instead of arming one.
void canceleventwait_micro()
{
    struct REGPACK r = {};
    r.r_ax = 0x8301;
    intr(0x15, &r);
}

bool eventwait_voorbij(far_ptr<uint8_t> flag)
{
    wacht_op_interval();
    return (*flag & 0x80) != 0;
}
