// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation instrument of a dish (--elevation): a quarter dial from 0
// (the horizon, at the right) to 90 degrees (straight up), or a half dial to
// 180 at the left, in the bottom-left corner of the direction dial's face,
// with the pointer of the elevation and its set-position marker; and the
// read-outs "Elevatie" and "Set elevatie" below the direction dial's centre.
// Drawn as the direction dial is: the face in copy mode, the pointer, the
// marker and the digits by exclusive-or and black overdraw.
#pragma once
#include <cstdint>

#include "instruments/frame.h"

// The instrument's frame in the corner of the dial's frame `vizier`.
struct kader elevatiemeter_kader(struct kader vizier);

// Positions are counts of `resolutie` degrees, 0 .. max_graden.
// The face, on the black of the dial face; write mode 0 expected.
void init_elevatiemeter(struct kader k, uint16_t max_graden);
// The pointer at `positie` (write mode 1, colour 12 in force after).
void tekenfirst_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned positie);
// The pointer moved; nothing when the counts are equal.
void teken_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned positie,
                         unsigned oldpositie);
// Toggles the set-position marker at `setpositie`.
void tekenset_elevatiemeter(struct kader k, uint16_t max_graden, float resolutie, unsigned setpositie);

// The read-out rows below the dial's centre in `vizier` ("Elevatie" on every
// screen, "Set elevatie" on the mode screens, `met_set`): their digits moved
// from the old value to the new one (nothing when they are equal), as the
// dial's position read-out; colour 12 after.
void teken_elevatie_uitlezing(struct kader vizier, bool met_set, float resolutie, unsigned positie,
                              unsigned oldpositie);
void teken_set_elevatie_uitlezing(struct kader vizier, float resolutie, unsigned setpositie,
                                  unsigned oude_setpositie);

// With the run's elevation axis, after tekenfirst of the dial in `vizier`:
// the instrument's face and pointer and the read-outs where the axis is
// (the set position's on the mode screens, `met_set`).  Write mode 1 and
// colour 12 in force after.  Nothing without the axis.
void elevatie_first(struct kader vizier, float resolutie, bool met_set);
