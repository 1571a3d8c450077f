// SPDX-License-Identifier: GPL-2.0-or-later
// The settings screen: a panel over the dial area of the main screen with
// one row per field (name, value box, unit), a message area and the keys.
#pragma once
#include <cstdint>
#include "core/parm.h"
#include "core/instellingen.h"

// Colours of a message.
constexpr int kleur_hulp = 7;   // light grey: what the field is and its range
constexpr int kleur_fout = 12;  // light red: a value refused
constexpr int kleur_goed = 10;  // light green: a value taken

// The whole screen in write mode 0: wipes the dial area, draws the panel,
// the title, the rows with `veld` selected and the key line.
void teken_instelscherm(const struct parm* p, int16_t veld);
// All rows again, with `veld` selected.
void teken_instelrijen(const struct parm* p, int16_t veld);
// The value box of the selected row `veld` with `tekst` in it.
void teken_instelwaarde(int16_t veld, const char* tekst, bool invoer);
// The message area: two lines in `kleur`.
void teken_instelmelding(const struct instelmelding* m, int kleur);
// The status line under the messages, in light red; "" wipes it.
void teken_instelstatus(const char* tekst);
