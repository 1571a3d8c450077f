// SPDX-License-Identifier: GPL-2.0-or-later
// What the parts of the settings check share: the message, the set position
// of a move, and the checks that run the loops' steps.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/instellingen.h"
#include "core/parm.h"

// The two lines of the check's message.
void controle_melding(struct instelmelding* m, const char* r1, const char* r2);
// A set position `d` counts from 0 on a turn of `aantalpos` counts.
uint16_t controle_doel(int16_t d, int16_t aantalpos);
// How far past its set position a move ended, counted in its direction:
// "eindigt N te ver" or "te kort".
void controle_eind_tekst(char* r1, size_t n, const char* wat, uint16_t eind, uint16_t doel, int16_t d,
                         int16_t aantalpos);

// What a step that stays still needs: the gain of its direction above the
// dead band over the step, or a limit beyond the dead band.
void stilstand_hulp(const struct parm* p, int16_t stap, char r2[48]);

// The Regel loop's keys and far set positions from rest (core/instelcontrole_lussen.cpp).
bool regel_stappen_werken(const struct parm* p, struct instelmelding* m);
// The Regel loop reversing at full speed comes to rest and ends.
bool omkeren_komt_tot_rust(const struct parm* p, struct instelmelding* m);
// The Continu loop brakes to rest after Esc from every set speed.
bool snelheid_remt_af(const struct parm* p, struct instelmelding* m);
