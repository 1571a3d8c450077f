// SPDX-License-Identifier: GPL-2.0-or-later
#include "modes/modescherm.h"

#include "screens/schermen.h"
#include "instruments/balk.h"
#include "instruments/vizier.h"

void modescherm_instrumenten(uint16_t positie)
{
    tekenfirst(vizier, positie);
    tekenfirstbalk(balk, 0);
}

void modescherm_terug(struct parm* parm, uint16_t positie)
{
    init_graphscreen();
    teken_menu(parm);
    tekenfirst(vizier, positie);
}
