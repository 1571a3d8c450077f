// SPDX-License-Identifier: GPL-2.0-or-later
// The settings editor: a working copy of the nine drive settings, each value
// checked against its range when it is entered and the whole set checked at
// once; on leaving the copy goes into the record only if the set is safe.
#include "modes/instellen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"
#include "instruments/elevatiemeter.h"
#include "instruments/vizier.h"
#include "core/elevatie.h"
#include "core/instelcontrole.h"
#include "core/instellingen.h"
#include "core/toetscodes.h"
#include "modes/instelscherm.h"
#include "pc/console.h"
#include "pc/graphics.h"

namespace {

bool neemt_teken(int16_t veld, const char* buffer, int16_t n, int toets)
{
    const instelveld_info& v = instelvelden[veld];
    if (n >= v.lengte)
        return false;
    if (toets >= '0' && toets <= '9')
        return true;
    if (toets == '-' && v.extra == '-')
        return n == 0;
    if (toets == '.' && v.extra == '.')
        return std::strchr(buffer, '.') == nullptr;
    return false;
}

// The number in the field: at least one digit, nothing left over.
bool lees_veldgetal(const char* buffer, double* waarde)
{
    if (std::strpbrk(buffer, "0123456789") == nullptr)
        return false;
    char* eind;
    *waarde = std::strtod(buffer, &eind);
    return *eind == 0;
}

void toon_hulp(const struct parm* p, int16_t veld)
{
    struct instelmelding m;
    std::snprintf(m.tekstregel1, sizeof m.tekstregel1, "%s", instelvelden[veld].omschrijving);
    veld_bereik(p, veld, m.tekstregel2);
    teken_instelmelding(&m, kleur_hulp);
}

void toon_waarde(const struct parm* p, int16_t veld)
{
    char t[16];
    veld_tekst(p, veld, t);
    teken_instelwaarde(veld, t, false);
}

// The editor's state: the working copy, whether it passed the checks of the
// whole set, the failure if not, and the field being filled in.
struct instelstand {
    struct parm nieuw;
    bool veilig;
    bool esc_gemeld;  // Esc on an unsafe set was answered with a warning
    struct instelmelding waarom;
    int16_t veld;
    char buffer[10];
    int16_t n;
};

const char status_onveilig[] = "Set onveilig: verlaten niet mogelijk";
const char status_esc[] = "Nogmaals Esc: oude waarden terug";

// Enter on a filled-in field: its own range first, and a value outside it is
// refused.  A value inside is taken into the working copy, and the whole set
// is checked against the other current values at once: the operator sees
// whether it is safe, and an unsafe set cannot be left with Esc.  Several
// fields may have to change before a set is safe again.
void neem_waarde(struct instelstand* st)
{
    struct instelmelding m;
    double w;
    if (!lees_veldgetal(st->buffer, &w)) {
        std::snprintf(m.tekstregel1, sizeof m.tekstregel1, "%s: geen geldig getal", instelvelden[st->veld].naam);
        veld_bereik(&st->nieuw, st->veld, m.tekstregel2);
        teken_instelmelding(&m, kleur_fout);
        return;
    }
    if (!controleer_veld(&st->nieuw, st->veld, w, &m)) {
        teken_instelmelding(&m, kleur_fout);
        return;
    }
    zet_veld(&st->nieuw, st->veld, w);
    st->veilig = controleer_set(&st->nieuw, &st->waarom) &&
                 (elevatie.max_graden == 0 ||
                  elevatie_stappen_werken(&st->nieuw, elevatie.max_graden, &st->waarom));
    if (!st->veilig) {
        teken_instelmelding(&st->waarom, kleur_fout);
        teken_instelstatus(status_onveilig);
        return;
    }
    char t[16];
    veld_tekst(&st->nieuw, st->veld, t);
    std::snprintf(m.tekstregel1, sizeof m.tekstregel1, "%s = %s genomen", instelvelden[st->veld].naam, t);
    m.tekstregel2[0] = 0;
    teken_instelmelding(&m, kleur_goed);
    teken_instelstatus("");
}

void wis_invoer(struct instelstand* st)
{
    st->n = 0;
    st->buffer[0] = 0;
}

// One key.  false when the editor is to be left.
bool verwerk_toets(struct instelstand* st, int toets)
{
    if (toets != toets_esc)
        st->esc_gemeld = false;
    if (toets == 0) {
        // Up and Down choose a field; an edit not taken is dropped.
        const int scan = getch();
        if (scan != scan_omhoog && scan != scan_omlaag)
            return true;
        st->veld = static_cast<int16_t>((st->veld + (scan == scan_omlaag ? 1 : aantal_velden - 1)) %
                                        aantal_velden);
        wis_invoer(st);
        teken_instelrijen(&st->nieuw, st->veld);
        toon_hulp(&st->nieuw, st->veld);
        teken_instelstatus(st->veilig ? "" : status_onveilig);
    } else if (toets == toets_esc) {
        if (st->n > 0) {
            // Esc drops the edit first.
            wis_invoer(st);
            toon_waarde(&st->nieuw, st->veld);
            toon_hulp(&st->nieuw, st->veld);
        } else if (st->veilig || st->esc_gemeld) {
            return false;
        } else {
            teken_instelmelding(&st->waarom, kleur_fout);
            teken_instelstatus(status_esc);
            st->esc_gemeld = true;
        }
    } else if (toets == toets_enter) {
        if (st->n > 0) {
            neem_waarde(st);
            wis_invoer(st);
            toon_waarde(&st->nieuw, st->veld);
        }
    } else if (toets == toets_bksp) {
        if (st->n > 0) {
            st->buffer[--st->n] = 0;
            if (st->n == 0)
                toon_waarde(&st->nieuw, st->veld);
            else
                teken_instelwaarde(st->veld, st->buffer, true);
        }
    } else if (neemt_teken(st->veld, st->buffer, st->n, toets)) {
        st->buffer[st->n++] = static_cast<char>(toets);
        st->buffer[st->n] = 0;
        teken_instelwaarde(st->veld, st->buffer, true);
    }
    return true;
}

}  // namespace

uint16_t omgerekende_positie(uint16_t positie, uint16_t oud, uint16_t nieuw)
{
    const double rond = std::pow(2.0, nieuw);
    const double w = std::round(positie * rond / std::pow(2.0, oud));
    return static_cast<uint16_t>(std::fmod(w, rond));
}

void instellen(const struct scherm* s, struct parm* parm, uint16_t* positie)
{
    struct instelstand st;
    st.nieuw = *parm;
    st.veilig = true;  // the settings of the run passed these checks when taken
    st.esc_gemeld = false;
    st.veld = veld_aantalbits;
    wis_invoer(&st);

    teken_instelscherm(&st.nieuw, st.veld);
    toon_hulp(&st.nieuw, st.veld);
    while (verwerk_toets(&st, getch())) {
    }

    // Only a set that passed every check is taken; otherwise the run keeps
    // the settings it had.
    if (st.veilig && !zelfde_instellingen(&st.nieuw, parm)) {
        if (st.nieuw.aantalbits != parm->aantalbits) {
            *positie = omgerekende_positie(*positie, parm->aantalbits, st.nieuw.aantalbits);
            // The elevation's counts likewise: its turn never comes round.
            elevatie.positie = omgerekende_positie(elevatie.positie, parm->aantalbits, st.nieuw.aantalbits);
            elevatie.setpositie = omgerekende_positie(elevatie.setpositie, parm->aantalbits, st.nieuw.aantalbits);
        }
        *parm = st.nieuw;
    }
    init_vizier(s->vizier);
    tekenfirst(s->vizier, resolutie_van(parm->aantalbits), *positie);
    elevatie_first(s->vizier, resolutie_van(parm->aantalbits), false);
}
