// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/samplerij.h"

#include <cstring>

#include "core/scoopring.h"
#include "core/trace.h"

// Translates loop numbers to trace and menu names and back, and passes each sample's record to the
// trace and then the scope's ring. Both name tables are indexed by lus_soort and must keep its
// order.
static const char* const namen[aantal_lussen] = {"regeling", "regeling_snelheid_continu",
                                                 "regeling_continu"};

const char* lus_naam(int8_t lus)
{
    return lus >= 0 && lus < aantal_lussen ? namen[lus] : "?";
}

const char* lus_modus(int8_t lus)
{
    static const char* const modi[aantal_lussen] = {"Scan", "Continu", "Regel"};
    return lus >= 0 && lus < aantal_lussen ? modi[lus] : "?";
}

// Matches the trace's names exactly: "regeling" gives 0, the menu's "Regel" gives -1.
int8_t lus_van_naam(const char* naam)
{
    for (int8_t k = 0; k < aantal_lussen; k++)
        if (std::strcmp(naam, namen[k]) == 0)
            return k;
    return -1;
}

int32_t samplerij_setpunt(const struct samplerij* r)
{
    return r->lus == lus_continu ? r->setsnelheid : r->setpositie;
}

void samplerij_meld(const struct samplerij* r)
{
    trace_schrijf(r);
    scoopring_erbij(r);
}
