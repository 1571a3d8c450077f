// SPDX-License-Identifier: GPL-2.0-or-later
#include "core/instellingen.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/aandrijving.h"

// Reads, writes, prints and range-checks the settings in a struct parm through this table, with
// the field number as index. That index is the only link between a field and its row, so the rows
// must keep the order of enum instelveld. Values pass as double, which holds each uint16_t,
// int16_t and float exactly. The zero bounds of maxout and minout are not used: veld_bereik and
// controleer_veld derive theirs from p->aantalbits, which must therefore be set before the limits
// are checked.
const instelveld_info instelvelden[aantal_velden] = {
    {"aantalbits", type_u16, offsetof(parm, aantalbits), "Resolutie van de positie-encoder", "bits",
     2, 0, bereik_vast, 1, 14},
    {"periode", type_u16, offsetof(parm, periode), "Sampleperiode van de regellussen", "\xE6s", 5, 0,
     bereik_vast, 153, 65535},
    {"maxout", type_i16, offsetof(parm, maxout), "Bovengrens van de stuuruitgang", "", 5, 0,
     bereik_bovengrens, 0, 0},
    {"minout", type_i16, offsetof(parm, minout), "Ondergrens van de stuuruitgang", "", 6, '-',
     bereik_ondergrens, 0, 0},
    {"Kpr", type_f32, offsetof(parm, Kpr), "Positieversterking rechtsom", "", 8, '.',
     bereik_positief, 0, 0},
    {"Kpl", type_f32, offsetof(parm, Kpl), "Positieversterking linksom", "", 8, '.',
     bereik_positief, 0, 0},
    {"Kpir", type_f32, offsetof(parm, Kpir), "Snelheidsversterking rechtsom", "", 8, '.',
     bereik_positief, 0, 0},
    {"Kpil", type_f32, offsetof(parm, Kpil), "Snelheidsversterking linksom", "", 8, '.',
     bereik_positief, 0, 0},
    {"Tpi", type_u16, offsetof(parm, Tpi), "Integratietijd snelheidslus", "ms", 5, 0, bereik_vast, 1,
     65535},
};

namespace {

// The byte address of a field; veld is not checked and must lie below aantal_velden. Callers copy
// from it with memcpy, which needs no typed pointer into the record.
const unsigned char* plek(const struct parm* p, int16_t veld)
{
    return reinterpret_cast<const unsigned char*>(p) + instelvelden[veld].plaats;
}

int16_t halve_slag(uint16_t aantalbits)
{
    return static_cast<int16_t>(aantal_posities(aantalbits) / 2);
}

}  // namespace

double veld_waarde(const struct parm* p, int16_t veld)
{
    switch (instelvelden[veld].type) {
    case type_u16: {
        uint16_t w;
        std::memcpy(&w, plek(p, veld), sizeof w);
        return w;
    }
    case type_i16: {
        int16_t w;
        std::memcpy(&w, plek(p, veld), sizeof w);
        return w;
    }
    default: {
        float w;
        std::memcpy(&w, plek(p, veld), sizeof w);
        return w;
    }
    }
}

// Stores without a range check. The value must fit the field's type, since converting a double
// beyond it is undefined; integer fields drop a fraction, so 12.7 becomes 12.
void zet_veld(struct parm* p, int16_t veld, double waarde)
{
    unsigned char* doel = reinterpret_cast<unsigned char*>(p) + instelvelden[veld].plaats;
    switch (instelvelden[veld].type) {
    case type_u16: {
        const uint16_t w = static_cast<uint16_t>(waarde);
        std::memcpy(doel, &w, sizeof w);
        break;
    }
    case type_i16: {
        const int16_t w = static_cast<int16_t>(waarde);
        std::memcpy(doel, &w, sizeof w);
        break;
    }
    default: {
        const float w = static_cast<float>(waarde);
        std::memcpy(doel, &w, sizeof w);
        break;
    }
    }
}

// Compares just the fields of the table: records that differ in lpt or lpt_adres still count as
// equal, and padding bytes play no part.
bool zelfde_instellingen(const struct parm* a, const struct parm* b)
{
    for (int16_t veld = 0; veld < aantal_velden; ++veld)
        if (veld_waarde(a, veld) != veld_waarde(b, veld))
            return false;
    return true;
}

void veld_tekst(const struct parm* p, int16_t veld, char t[16])
{
    const double w = veld_waarde(p, veld);
    // Six digits hide the single-precision error: 0.08f is 0.0799999982 as a double but shows as
    // 0.08.
    if (instelvelden[veld].type == type_f32)
        std::snprintf(t, 16, "%.6g", w);
    else
        std::snprintf(t, 16, "%.0f", w);
}

void veld_bereik(const struct parm* p, int16_t veld, char tekst[48])
{
    const instelveld_info& v = instelvelden[veld];
    const int16_t half = halve_slag(p->aantalbits);
    switch (v.bereik) {
    case bereik_vast:
        std::snprintf(tekst, 48, "toegestaan: %.0f tot %.0f %s", v.laag, v.hoog, v.eenheid);
        break;
    case bereik_bovengrens:
    case bereik_ondergrens:
        // With 1 bit a turn has 2 counts and half is 1, which leaves the range 1 to 0:
        // controleer_veld then refuses every limit.
        if (half - 1 < 1)
            std::snprintf(tekst, 48, "bij %u bit is geen grens mogelijk", p->aantalbits);
        else if (v.bereik == bereik_bovengrens)
            std::snprintf(tekst, 48, "bij %u bits: 1 tot %d", p->aantalbits, half - 1);
        else
            std::snprintf(tekst, 48, "bij %u bits: %d tot -1", p->aantalbits, -(half - 1));
        break;
    default:
        std::snprintf(tekst, 48, "toegestaan: groter dan 0");
        break;
    }
}

// Writes m only when it returns false. With 12 bits half is 2048, so maxout may be 1 to 2047 and
// minout -2047 to -1.
bool controleer_veld(const struct parm* p, int16_t veld, double waarde, struct instelmelding* m)
{
    const instelveld_info& v = instelvelden[veld];
    const int16_t half = halve_slag(p->aantalbits);
    double laag = v.laag, hoog = v.hoog;
    switch (v.bereik) {
    case bereik_bovengrens:
        laag = 1;
        hoog = half - 1;
        break;
    case bereik_ondergrens:
        laag = -(half - 1);
        hoog = -1;
        break;
    case bereik_positief:
        // Tested as the float that zet_veld will store: 1e-50 is above 0 as a double but becomes 0
        // in single precision. NaN fails the first test, infinity the second.
        if (static_cast<float>(waarde) > 0.0f && std::isfinite(static_cast<float>(waarde)))
            return true;
        std::snprintf(m->tekstregel1, sizeof m->tekstregel1, "%s moet groter dan 0 zijn", v.naam);
        veld_bereik(p, veld, m->tekstregel2);
        return false;
    default:
        break;
    }
    // Both bounds are allowed values; NaN fails the comparison and is refused.
    if (waarde >= laag && waarde <= hoog)
        return true;
    std::snprintf(m->tekstregel1, sizeof m->tekstregel1, "%s buiten bereik", v.naam);
    veld_bereik(p, veld, m->tekstregel2);
    return false;
}
