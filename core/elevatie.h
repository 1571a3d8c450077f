// SPDX-License-Identifier: GPL-2.0-or-later
// The elevation axis of a dish (--elevation): a second drive with the same
// model, resolution, limits, laws and settings as the azimuth, stepped in
// the same sample as the loop that runs, but between end stops at 0 and
// the option's highest elevation.  It holds its set position in every
// loop; in Regel Up and Down move that by one count, Alt+Up and Alt+Down by
// ten degrees.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/aandrijving.h"
#include "core/lusinvoer.h"
#include "core/samplerij.h"
#include "core/parm.h"

// The axis of the run between its loops.
struct elevatie_as {
    uint16_t max_graden;  // 0: the run has no elevation axis; else 90 or 180
    uint16_t positie;     // counts, 0 .. the upper stop
    uint16_t setpositie;  // counts, 0 .. the upper stop
};
// The run's axis: absent until elevatie_kies.
extern struct elevatie_as elevatie;
// The run has an elevation axis up to `max_graden` (0: none), at rest at 0.
void elevatie_kies(uint16_t max_graden);
// The highest elevations the option takes.
bool elevatie_max_geldig(int32_t max_graden);

// Counts at the upper stop: max_graden of a turn of 2^aantalbits counts.
uint16_t elevatie_hoogste(uint16_t max_graden, uint16_t aantalbits);

// One run of a loop on the axis.
struct elevatie_stand {
    struct aandrijving a;
    uint16_t setpositie;
    uint16_t max_graden;
    uint16_t hoogste;  // counts at the upper stop
    float resolutie;   // degrees per count of the settings
    bool beweegt;      // a tracking program's move: the speed law at setsnelheid
    int16_t setsnelheid;
    float inthulp;                   // the speed law's integral
    int16_t hoogste_setsnelheid;     // the largest set speed, as the azimuth's
    struct rot_aanvraag uitgesteld;  // a request waiting behind a key's change
};

// What a sample changed that the screen must show.
struct elevatie_uitvoer {
    int16_t deltaregel;             // the error the position law used
    uint16_t oude_setpositie;       // differs from st->setpositie when it moved
    struct rot_aanvraag toegepast;  // the request applied, soort aanvraag_geen when none
};

// From rest at the axis's position, holding its set position.
void elevatie_start(struct elevatie_stand* st, const struct parm* p, const struct elevatie_as* as);
// One sample: the drive between its stops, the set position moved by the
// key (Up, Down, Alt+Up, Alt+Down; others leave it) or by a tracking
// program's request for the elevation (a position, stop or park; or a move,
// which turns it at its share of the largest set speed under the speed
// law until a stop brakes it to rest or it reaches a stop), and the
// proportional law of the position loops on the error.  A key's change
// acts from the next sample on; a request in the same sample waits one
// sample behind it, unless a newer one replaces it.
struct elevatie_uitvoer elevatie_stap(const struct parm* p, struct elevatie_stand* st,
                                      const struct lusinvoer* in);
// Where a loop leaves the axis: a move still turning holds where it is.
void elevatie_bewaar(const struct elevatie_stand* st, struct elevatie_as* as);

// The set position after the second code of an extended key, as Right,
// Left, Alt+Right and Alt+Left move the azimuth's: a step that would leave
// 0 .. hoogste is refused and leaves it as it was.
uint16_t el_setpositie_na_toets(uint16_t setpositie, uint8_t scan, uint16_t hoogste,
                                int16_t aantalpos, float resolutie);

// The elevation of a row as a row of a position loop under Regel's law, for
// the step-response figures: its elevation in positie, snelheid, out and
// setpositie, its loop lus_regel.  False for a row without the axis.
bool elevatie_rij(const struct samplerij& rij, struct samplerij& uit);
// The counts of a turn for those figures: more than twice the highest
// elevation of a turn of `aantalpos`, so that no difference is folded.
int16_t elevatie_slag(int16_t aantalpos);
