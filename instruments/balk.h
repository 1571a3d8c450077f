// SPDX-License-Identifier: GPL-2.0-or-later
// Speed bar with its level line, set-speed line and direction cells.
#pragma once
#include "instruments/frame.h"

// Speeds are in counts per sample of `permin` rev/min.
void init_balk(struct kader b);
void tekenfirstbalk(struct kader b, float permin, int snelheid);
void tekenbalk(struct kader b, float permin, int snelheid, int oldsnelheid);
void tekensetbalk(struct kader b, float permin, int snelheid);
void tekensetrichting(struct kader b, int richting);
