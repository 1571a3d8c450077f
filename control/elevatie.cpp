// SPDX-License-Identifier: GPL-2.0-or-later
#include "control/elevatie.h"

#include "core/setpunt.h"
#include "instruments/elevatiemeter.h"
#include "pc/graphics.h"

// Carries the elevation axis through one run of a control loop. The start loads the state from the
// shared `elevatie`, the steps work on l->st, and the end stores it back for the next loop.
// Whether there is an axis is decided once, at the start; the other functions test `aan` before
// they touch l->st, which is left unset without an axis.
void el_lus_start(struct el_lus* l, const struct scherm* s, const struct parm* p)
{
    l->aan = elevatie.max_graden != 0;
    if (!l->aan) return;
    elevatie_start(&l->st, p, &elevatie);
    tekenset_elevatiemeter(elevatiemeter_kader(s->vizier), elevatie.max_graden, l->st.resolutie,
                           l->st.setpositie);
}

void el_lus_stap(struct el_lus* l, const struct scherm* s, const struct parm* p,
                 const struct lusinvoer* in)
{
    if (!l->aan) return;
    const struct elevatie_uitvoer uit = elevatie_stap(p, &l->st, in);
    setpunt_meld_el(l->st.a.positie, l->st.a.snelheid);
    const struct kader k = elevatiemeter_kader(s->vizier);
    const float res = l->st.resolutie;
    const struct aandrijving* a = &l->st.a;
    teken_elevatiemeter(k, elevatie.max_graden, res, a->positie, a->oldpositie);
    teken_elevatie_uitlezing(s->vizier, true, res, a->positie, a->oldpositie);
    // The marker is drawn again at the old position to remove it, and only then at the new one.
    if (l->st.setpositie != uit.oude_setpositie) {
        tekenset_elevatiemeter(k, elevatie.max_graden, res, uit.oude_setpositie);
        teken_set_elevatie_uitlezing(s->vizier, res, l->st.setpositie, uit.oude_setpositie);
        tekenset_elevatiemeter(k, elevatie.max_graden, res, l->st.setpositie);
    }
}

bool el_lus_neem_snelheid(const struct el_lus* l, struct rot_aanvraag* a)
{
    // The test of `aan` comes first, so without the axis no request is taken.
    if (l->aan && setpunt_neem_el_snelheid(a))
        return true;
    // Setting soort here lets the caller pass the request straight to el_lus_stap without looking
    // at the result.
    a->soort = aanvraag_geen;
    return false;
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
    if (!l->aan) return;
    elevatie_bewaar(&l->st, &elevatie);
    tekenset_elevatiemeter(elevatiemeter_kader(s->vizier), elevatie.max_graden, l->st.resolutie,
                           l->st.setpositie);
}
