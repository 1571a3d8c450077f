// SPDX-License-Identifier: GPL-2.0-or-later
// Speed bar with its level line, set-speed line and direction cells.
#pragma once
#include "core/state.h"

void init_balk(struct vizier balk);
void tekenfirstbalk(struct vizier balk, int snelheid);
void tekenbalk(struct vizier balk, int snelheid, int oldsnelheid);
void tekensetbalk(struct vizier balk, int snelheid);
void tekensetrichting(struct vizier balk, int richting);
