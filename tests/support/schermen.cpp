// SPDX-License-Identifier: GPL-2.0-or-later
// The harness's main screen, for the tests of the screens and above.
#include "tests/support/harness.h"

#include "core/state.h"
#include "instruments/vizier.h"
#include "screens/schermen.h"

void harness_hoofdscherm(struct parm* parm, uint16_t positie)
{
    bereken_afgeleiden(parm);
    init_graphscreen();
    teken_menu(parm);
    tekenfirst(vizier, positie);
}
