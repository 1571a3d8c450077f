// SPDX-License-Identifier: GPL-2.0-or-later
// Whether a set of drive settings is safe to take: every field in its range,
// no 16-bit overflow in the control laws, and every step the operator or a
// tracking program can make works with it.  The check runs the very steps of
// the loops on the drive model, at the resolution and period of the set.
#pragma once
#include <cstdint>

#include "core/instellingen.h"
#include "core/parm.h"

// Samples in which a simulated loop must have done what is asked of it.
constexpr uint32_t sim_max_samples = 60000;
// The speed loop must come to rest this soon after Esc: an antenna that
// coasts for minutes after the operator asked it to stop is no use.
constexpr int64_t rem_max_us = 30000000;

// The whole set; false with the message of the first step that fails:
// - a move of 101 counts from rest gets a drive output beyond the dead band;
// - the moves of the Scan mode, from 101 counts to half a turn both ways,
//   come to rest, and those of 101 counts and half a turn land on their set
//   position;
// - in Regel, Alt+Right and Alt+Left from rest move the antenna and it comes
//   to rest on the new set position; so does a tracking program's set
//   position half a turn away, both ways; Right and Left leave a loop that
//   ends on Esc, and so does a reversal at full speed;
// - in Continu the loop comes to rest within rem_max_us after Esc from every
//   set speed the drive can hold and from the largest the keys reach, both
//   ways.
bool controleer_set(const struct parm* p, struct instelmelding* m);
// The elevation axis up to `max_graden` with the set: from rest at each end
// stop Alt+Up (Alt+Down) and a set position at the other stop must come to
// rest on their set position, with the messages of the azimuth's steps.
bool elevatie_stappen_werken(const struct parm* p, uint16_t max_graden, struct instelmelding* m);

// Largest constant drive output that, held from rest, never moves the
// antenna with this sample period (6 for 50000 us).
int16_t dode_zone(uint16_t periode);
