// SPDX-License-Identifier: GPL-2.0-or-later
// Main screen, menu, mode screen and information screen.
#pragma once
#include "core/parm.h"
#include "instruments/frame.h"

// Each screen that lays out a dial or a bar sets its frame in `s`.
void init_graphscreen(struct scherm* s);
void teken_menu(struct parm* parm);
void init_zoomscreen(struct scherm* s);
void teken_informatie();  // the information panel over the dial area
