// SPDX-License-Identifier: GPL-2.0-or-later
// The nine drive settings as fields that an operator edits: one table holds
// each field's name, place in the record, help line, unit, characters it
// takes and range rule; the screen, the editor and the checks read it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/parm.h"

// The fields in the order of the record and of the screen's rows.
enum instelveld : int16_t {
    veld_aantalbits,
    veld_periode,
    veld_maxout,
    veld_minout,
    veld_Kpr,
    veld_Kpl,
    veld_Kpir,
    veld_Kpil,
    veld_Tpi,
    aantal_velden
};

// How a field is held in the record.
enum veldtype : int8_t { type_u16,
                         type_i16,
                         type_f32 };

// The range of a field.
enum bereikregel : int8_t {
    bereik_vast,        // laag .. hoog
    bereik_bovengrens,  // 1 .. half a turn - 1 (maxout)
    bereik_ondergrens,  // -(half a turn - 1) .. -1 (minout)
    bereik_positief,    // above 0, also in single precision (the gains)
};

struct instelveld_info {
    const char* naam;          // as in the record
    int8_t type;               // veldtype
    size_t plaats;             // offset in struct parm
    const char* omschrijving;  // the help line
    const char* eenheid;       // after the value box, "" for none
    int16_t lengte;            // characters the field takes
    char extra;                // '-' or '.' taken besides digits, 0 for none
    int8_t bereik;             // bereikregel
    double laag, hoog;         // the bounds of bereik_vast
};

extern const instelveld_info instelvelden[aantal_velden];

// Two short Dutch lines: what is wrong, and what is allowed.
struct instelmelding {
    char tekstregel1[48];
    char tekstregel2[48];
};

double veld_waarde(const struct parm* p, int16_t veld);
void zet_veld(struct parm* p, int16_t veld, double waarde);
bool zelfde_instellingen(const struct parm* a, const struct parm* b);

// The value of a field as the screen shows it.
void veld_tekst(const struct parm* p, int16_t veld, char tekst[16]);
// The allowed range of a field as a short Dutch line ("toegestaan: ...").
void veld_bereik(const struct parm* p, int16_t veld, char tekst[48]);
// The range of one field on its own: `waarde` for field `veld`, against the
// other values of `p` where its range depends on them (the limits on the
// turn of aantalbits).  false with the message when it is out of range.
bool controleer_veld(const struct parm* p, int16_t veld, double waarde, struct instelmelding* m);
