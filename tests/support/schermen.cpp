// SPDX-License-Identifier: GPL-2.0-or-later
// The harness's main screen, for the tests of the screens and above.
#include "tests/support/schermen.h"

#include "tests/support/harness.h"

#include "core/parm.h"
#include "instruments/vizier.h"
#include "screens/schermen.h"

struct scherm harness_hoofdscherm(struct parm* parm, uint16_t positie)
{
    struct scherm s;
    init_graphscreen(&s);
    teken_menu(parm);
    tekenfirst(s.vizier, resolutie_van(parm->aantalbits), positie);
    return s;
}
