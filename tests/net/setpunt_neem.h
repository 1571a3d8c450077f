// SPDX-License-Identifier: GPL-2.0-or-later
// Taking a request from the set-point mailbox the way the loops do, in counts
// and set speeds of the settings in force.
#pragma once
#include <cstdint>

#include "core/setpunt.h"
#include "core/parm.h"

// The compiled-in settings.
inline struct parm standaard_parm()
{
    struct parm p;
    vul_standaard(&p);
    return p;
}

inline bool neem_setpositie(const struct parm* p, uint16_t positie, uint16_t aantalpos, uint16_t* setpositie)
{
    rot_aanvraag a;
    if (!setpunt_neem_positie(&a)) return false;
    *setpositie = setpositie_van(&a, positie, aantalpos, resolutie_van(p->aantalbits));
    return true;
}

inline bool neem_setsnelheid(const struct parm* p, int16_t* setsnelheid)
{
    rot_aanvraag a;
    if (!setpunt_neem_snelheid(&a)) return false;
    *setsnelheid = setsnelheid_van(&a, hoogste_setsnelheid(permin_van(p->periode, resolutie_van(p->aantalbits))));
    return true;
}
