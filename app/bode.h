// SPDX-License-Identifier: GPL-2.0-or-later
// --bode LOOP[:AMPLITUDE] and --set FIELD=VALUE of the command line: a
// loop's frequency response, measured headless on the virtual clock, and
// the drive settings of a run.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/frequentiemeting.h"
#include "core/state.h"

// LOOP[:AMPLITUDE] of --bode: the loop and the amplitude as given (its
// default when none).  "" or the error.
std::string lees_bode(const std::string& tekst, int8_t& lus, double& amplitude);

// One --set as given: the field, its value, and the text.
struct zetting {
    int16_t veld;
    double waarde;
    std::string tekst;
};
// FIELD=VALUE of --set onto `z`: the field by the name Instellen shows
// (case does not matter), the value as its field takes it.  "" or the error.
std::string lees_zet(const std::string& tekst, std::vector<zetting>& z);
// Every --set into `p`: each value in its range against the others, in
// whatever order they were given (the fixed ranges first, then the limits
// that depend on the resolution), then the whole set as Instellen checks
// it.  "" or the check's message.
std::string zet_instellingen(struct parm* p, const std::vector<zetting>& z);

struct opdracht;
// The command line read whole: --set's set checked, --bode alone with
// --set and --bode-out, its amplitude in the range of the settings (o.bode
// filled in).  "" or the error.
std::string controleer_bode(struct opdracht& o);

// The measurement: the method and the settings, the rows and the figures on
// `uit`; the rows also to `csv` when it is not empty, through the output
// writer.  The exit status: 0, or uitvoer_exitcode when an output could not
// be written whole (the reason on `fout`).
int bode_draai(const struct parm* p, const struct bode_opzet* o, const std::string& csv, FILE* uit, FILE* fout);
