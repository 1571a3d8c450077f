// SPDX-License-Identifier: GPL-2.0-or-later
// What one sample of a control loop reads: at most one key, and the newest
// set-point request taken from the mailbox in that sample.
#pragma once

#include "core/setpunt.h"
#include "core/toetscodes.h"

struct lusinvoer {
    int toets;                     // geen_toets, a plain code, or extended_toets(scan)
    struct rot_aanvraag aanvraag;  // soort aanvraag_geen when none was taken
};
