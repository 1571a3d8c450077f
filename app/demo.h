// SPDX-License-Identifier: GPL-2.0-or-later
// The program proper: start-up, main loop and end.
#pragma once
#include <cstdint>

struct parm;

// The status of a run whose graphics screen could not be started.
constexpr int demo_geen_scherm = 1;

// Runs the program; returns its exit status.
int DEMO();
// Ends a run that the platform cut short (window closed, Ctrl+C): back to
// the text screen, the banner, the record freed.
void demo_afbreken();

// The settings the run starts with instead of the defaults (--set), null
// for the defaults.
extern const struct parm* demo_instellingen;

// For tests only, null otherwise: called each time the main loop has handled
// a key (its first code), with the record and the position; the main screen
// is then in place again.
extern void (*hoofdlus_waarnemer)(const struct parm* parm, uint16_t positie, int toets);
