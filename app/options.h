// SPDX-License-Identifier: GPL-2.0-or-later
// The command line of quintara.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/bode.h"
#include "core/frequentiemeting.h"
#include "core/parm.h"
#include "net/serial_port.h"
#include "runtime/run.h"

struct opdracht {
    runtime_opties runtime;          // backend, script, screenshot, port table
    std::string trace;               // --trace FILE.csv, empty when off
    std::string rotctld;             // --rotctld [ADDR:]PORT, empty when off
    int32_t rotctld_stil_s = 60;     // --rotctld-idle SECONDS: a quiet client is closed; 0 never
    serieel_opties serieel;          // --serial, --serial-link, --serial-baud
    bool stats = false;              // --stats: the timing figures at the end
    std::string trace_summary;       // --trace-summary FILE.csv: the step figures, then end
    uint16_t bits = 12;              // --bits N: the encoder resolution of that trace
    struct parm instellingen;        // the drive settings: the defaults, with --set FIELD=VALUE
    std::vector<zetting> zettingen;  // each --set as given
    int8_t bode_lus = -1;            // --bode LOOP[:AMPLITUDE]: the loop, -1 when off
    double bode_amplitude = 0;       // its amplitude as given, -1 when it is no number
    struct bode_opzet bode {};       // its set point, once the settings are known
    std::string bode_tekst;          // the value of --bode as given
    std::string bode_out;            // --bode-out FILE.csv
    uint16_t elevatie = 0;           // --elevation[=MAX]: the elevation axis up to MAX degrees; 0 none
    bool hulp = false;               // --help
    bool versie = false;             // --version
};

// Read the command line into `o`.  Returns "" when it is fine, otherwise a
// one-line error naming the option, value, file or script token at fault and
// why, ending in "; see --help".
std::string lees_opties(int argc, const char* const* argv, opdracht& o);
// An error of the command line as lees_opties words it: `fout` and the hint.
std::string opdrachtfout(const std::string& fout);
// The output files can be written: no two name the same file, and
// --screenshot is tried before the run (the trace is opened before it
// anyway).  "" or the error, as lees_opties.
std::string controleer_uitvoer(const opdracht& o);

// The usage text of --help and the line of --version.
std::string hulptekst();
std::string versie_tekstregel();
