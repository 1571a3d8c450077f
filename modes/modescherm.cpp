// SPDX-License-Identifier: GPL-2.0-or-later
#include "modes/modescherm.h"

#include "screens/schermen.h"
#include "instruments/balk.h"
#include "instruments/elevatiemeter.h"
#include "instruments/vizier.h"

// Draws the instruments in their starting state for a mode's control loop and, once that loop has
// ended, rebuilds the main screen; both functions take the resolution from parm->aantalbits, so
// dial and read-outs share one scale.
void modescherm_instrumenten(const struct scherm* s, const struct parm* parm, uint16_t positie)
{
    const float resolutie = resolutie_van(parm->aantalbits);
    tekenfirst(s->vizier, resolutie, positie);
    elevatie_first(s->vizier, resolutie, true);
    tekenfirstbalk(s->balk, permin_van(parm->periode, resolutie), 0);
}

void modescherm_terug(struct scherm* s, struct parm* parm, uint16_t positie)
{
    init_graphscreen(s);
    teken_menu(parm);
    tekenfirst(s->vizier, resolutie_van(parm->aantalbits), positie);
    elevatie_first(s->vizier, resolutie_van(parm->aantalbits), false);
}
