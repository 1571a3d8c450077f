// SPDX-License-Identifier: GPL-2.0-or-later
// Main screen, menu, mode screen and information screen.
#pragma once
#include "core/state.h"

void init_graphscreen();
void teken_menu(struct parm* parm);
void init_zoomscreen();
void teken_informatie();  // the information panel over the dial area
