// SPDX-License-Identifier: GPL-2.0-or-later
#include "control/elevatie.h"

void el_lus_start(struct el_lus* l, const struct scherm* s, const struct parm* p)
{
    (void)s;
    l->aan = elevatie.max_graden != 0;
    if (!l->aan) return;
    elevatie_start(&l->st, p, &elevatie);
}

void el_lus_stap(struct el_lus* l, const struct scherm* s, const struct parm* p,
                 const struct lusinvoer* in)
{
    (void)s;
    if (!l->aan) return;
    elevatie_stap(p, &l->st, in);
}

void el_lus_rij(const struct el_lus* l, struct samplerij* r)
{
    if (!l->aan) return;
    r->el = true;
    r->el_positie = l->st.a.positie;
    r->el_snelheid = l->st.a.snelheid;
    r->el_out = l->st.a.out;
    r->el_setpositie = l->st.setpositie;
}

void el_lus_einde(struct el_lus* l, const struct scherm* s)
{
    (void)s;
    if (!l->aan) return;
    elevatie_bewaar(&l->st, &elevatie);
}
