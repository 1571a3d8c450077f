// The settings editor: a working copy of the nine drive settings, each value
// checked against its range when it is entered and the whole set checked at
// once; on leaving the copy goes into the record only if the set is safe.
#include "modes/instellen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/state.h"
#include "instruments/dial.h"
#include "modes/instelcontrole.h"
#include "modes/instelscherm.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace {

const char* const omschrijving[aantal_velden] = {
    "Resolutie van de positie-encoder", "Sampleperiode van de regellussen",
    "Bovengrens van de stuuruitgang",   "Ondergrens van de stuuruitgang",
    "Positieversterking rechtsom",      "Positieversterking linksom",
    "Snelheidsversterking rechtsom",    "Snelheidsversterking linksom",
    "Integratietijd snelheidslus"};

// Characters a field takes, up to its length.
const int16_t lengte[aantal_velden] = {2, 5, 5, 6, 8, 8, 8, 8, 5};

bool is_versterking(int16_t veld)
{
    return veld == veld_Kpr || veld == veld_Kpl || veld == veld_Kpir || veld == veld_Kpil;
}

bool neemt_teken(int16_t veld, const char* buffer, int16_t n, int toets)
{
    if (n >= lengte[veld])
        return false;
    if (toets >= '0' && toets <= '9')
        return true;
    if (toets == '-')
        return veld == veld_minout && n == 0;
    if (toets == '.')
        return is_versterking(veld) && std::strchr(buffer, '.') == nullptr;
    return false;
}

// The number in the field: at least one digit, nothing left over.
bool lees_getal(const char* buffer, double* waarde)
{
    if (std::strpbrk(buffer, "0123456789") == nullptr)
        return false;
    char* eind;
    *waarde = std::strtod(buffer, &eind);
    return *eind == 0;
}

void zet_veld(struct parm* p, int16_t veld, double w)
{
    switch (veld) {
    case veld_aantalbits: p->aantalbits = static_cast<uint16_t>(w); break;
    case veld_periode: p->periode = static_cast<uint16_t>(w); break;
    case veld_maxout: p->maxout = static_cast<int16_t>(w); break;
    case veld_minout: p->minout = static_cast<int16_t>(w); break;
    case veld_Kpr: p->Kpr = static_cast<float>(w); break;
    case veld_Kpl: p->Kpl = static_cast<float>(w); break;
    case veld_Kpir: p->Kpir = static_cast<float>(w); break;
    case veld_Kpil: p->Kpil = static_cast<float>(w); break;
    default: p->Tpi = static_cast<uint16_t>(w); break;
    }
}

void toon_hulp(const struct parm* p, int16_t veld)
{
    struct instelmelding m;
    std::snprintf(m.regel1, sizeof m.regel1, "%s", omschrijving[veld]);
    veld_bereik(p, veld, m.regel2);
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
    if (!lees_getal(st->buffer, &w)) {
        std::snprintf(m.regel1, sizeof m.regel1, "%s: geen geldig getal", veld_naam[st->veld]);
        veld_bereik(&st->nieuw, st->veld, m.regel2);
        teken_instelmelding(&m, kleur_fout);
        return;
    }
    if (!controleer_veld(&st->nieuw, st->veld, w, &m)) {
        teken_instelmelding(&m, kleur_fout);
        return;
    }
    zet_veld(&st->nieuw, st->veld, w);
    st->veilig = controleer_set(&st->nieuw, &st->waarom);
    if (!st->veilig) {
        teken_instelmelding(&st->waarom, kleur_fout);
        teken_instelstatus(status_onveilig);
        return;
    }
    char t[16];
    veld_tekst(&st->nieuw, st->veld, t);
    std::snprintf(m.regel1, sizeof m.regel1, "%s = %s genomen", veld_naam[st->veld], t);
    m.regel2[0] = 0;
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
    if (toets != 27)
        st->esc_gemeld = false;
    if (toets == 0) {
        // Up and Down choose a field; an edit not taken is dropped.
        const int scan = getch();
        if (scan != 72 && scan != 80)
            return true;
        st->veld = static_cast<int16_t>((st->veld + (scan == 80 ? 1 : aantal_velden - 1)) %
                                        aantal_velden);
        wis_invoer(st);
        teken_instelrijen(&st->nieuw, st->veld);
        toon_hulp(&st->nieuw, st->veld);
        teken_instelstatus(st->veilig ? "" : status_onveilig);
    } else if (toets == 27) {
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
    } else if (toets == 13) {
        if (st->n > 0) {
            neem_waarde(st);
            wis_invoer(st);
            toon_waarde(&st->nieuw, st->veld);
        }
    } else if (toets == 8) {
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

bool zelfde_set(const struct parm* a, const struct parm* b)
{
    return a->aantalbits == b->aantalbits && a->periode == b->periode &&
           a->maxout == b->maxout && a->minout == b->minout && a->Kpr == b->Kpr &&
           a->Kpl == b->Kpl && a->Kpir == b->Kpir && a->Kpil == b->Kpil && a->Tpi == b->Tpi;
}

}  // namespace

uint16_t omgerekende_positie(uint16_t positie, uint16_t oud, uint16_t nieuw)
{
    const double rond = std::pow(2.0, nieuw);
    const double w = std::round(positie * rond / std::pow(2.0, oud));
    return static_cast<uint16_t>(std::fmod(w, rond));
}

void instellen(struct parm* parm, uint16_t* positie)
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
    if (st.veilig && !zelfde_set(&st.nieuw, parm)) {
        if (st.nieuw.aantalbits != parm->aantalbits)
            *positie = omgerekende_positie(*positie, parm->aantalbits, st.nieuw.aantalbits);
        *parm = st.nieuw;
        bereken_afgeleiden(parm);
    }
    init_vizier(vizier);
    tekenfirst(vizier, *positie);
}
