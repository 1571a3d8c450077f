// The command line of quintara.
#pragma once
#include <string>

#include "net/serial_port.h"
#include "platform/platform.h"

struct opdracht {
    platform_opties platform;  // backend, script, screenshot, port table
    std::string trace;         // --trace FILE.csv, empty when off
    std::string rotctld;       // --rotctld [ADDR:]PORT, empty when off
    serieel_opties serieel;    // --serial, --serial-link, --serial-baud
    bool stats = false;        // --stats: the timing figures at the end
    bool hulp = false;         // --help
    bool versie = false;       // --version
};

// Read the command line into `o`.  Returns "" when it is fine, otherwise a
// one-line error naming the option, value, file or script token at fault.
std::string lees_opties(int argc, const char* const* argv, opdracht& o);

// The usage text of --help and the line of --version.
std::string hulptekst();
std::string versieregel();
