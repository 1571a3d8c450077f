// SPDX-License-Identifier: GPL-2.0-or-later
// Direction dial: face, pointer, set-position marker and read-outs.
#pragma once
#include "instruments/frame.h"

// Positions are in encoder counts of `resolutie` degrees.
void init_vizier(struct kader v);
void tekenfirst(struct kader v, float resolutie, unsigned dec_positie);
void teken(struct kader v, float resolutie, unsigned dec_positie, unsigned dec_oldpositie);
void tekenset(struct kader v, float resolutie, unsigned dec_positie);
