// SPDX-License-Identifier: GPL-2.0-or-later
// Direction dial: face, pointer, set-position marker and read-outs.
#pragma once
#include "core/state.h"

void init_vizier(struct vizier vizier);
void tekenfirst(struct vizier vizier, unsigned dec_positie);
void teken(struct vizier vizier, unsigned dec_positie, unsigned dec_oldpositie);
void tekenset(struct vizier vizier, unsigned dec_positie);
