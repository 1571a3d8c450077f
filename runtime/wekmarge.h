// SPDX-License-Identifier: GPL-2.0-or-later
// How long before a sample is due its wait ends, so that the last stretch can
// be waited out on the clock and the sample starts on time to the
// microsecond.  A sleep wakes late by the timer's slack and whatever the
// machine does meanwhile (tens of microseconds, at times hundreds on a
// virtual machine, and now and then a stall of milliseconds that no margin
// hides); the margin follows the wake-ups: the third latest of the last 128
// and a little more, so that the odd stall does not make every sample spin
// for seconds after it, and spinning costs only what the machine's wake-ups
// need.
#pragma once
#include <cstdint>

constexpr int wekmarge_aantal = 128;        // wake-ups remembered
constexpr int64_t wekmarge_begin_us = 500;  // before the first wake-up
constexpr int wekmarge_rang = 2;            // the two latest left out
constexpr int64_t wekmarge_extra_us = 40;   // on top of the third latest
constexpr int64_t wekmarge_min_us = 40;
constexpr int64_t wekmarge_max_us = 1000;

struct wekmarge {
    int32_t laat[wekmarge_aantal] = {};  // how late each wake-up was ready
    int n = 0, plek = 0;
    int64_t marge_us = wekmarge_begin_us;
};

void wekmarge_begin(wekmarge* m);
// A wait that should have ended at some time was ready `laat_us` after it.
void wekmarge_meet(wekmarge* m, int64_t laat_us);
