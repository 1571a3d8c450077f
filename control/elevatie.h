// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation axis in the loops on the screen: each loop steps it in its
// own sample, draws what it changed, and adds it to the sample's row.  Without
// --elevation these do nothing.
#pragma once
#include <cstdint>

#include "core/elevatie.h"
#include "core/samplerij.h"
#include "instruments/frame.h"

struct el_lus {
    bool aan;  // the run has the axis
    struct elevatie_stand st;
};

// From where the last loop left the axis.
void el_lus_start(struct el_lus* l, const struct scherm* s, const struct parm* p);
// One sample with what the loop read (the keys only in Regel); the axis is
// published to the servers.
void el_lus_stap(struct el_lus* l, const struct scherm* s, const struct parm* p,
                 const struct lusinvoer* in);
// The newest elevation move of a tracking program not yet taken (Continu);
// soort aanvraag_geen when none, or without the axis.
bool el_lus_neem_snelheid(const struct el_lus* l, struct rot_aanvraag* a);
// The axis's columns of the sample's row.
void el_lus_rij(const struct el_lus* l, struct samplerij* r);
// The loop ends: the axis is kept for the next one.
void el_lus_einde(struct el_lus* l, const struct scherm* s);
