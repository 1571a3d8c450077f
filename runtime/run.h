// SPDX-License-Identifier: GPL-2.0-or-later
// Start, clock and end of the runtime: which backend runs (SDL window or
// headless on a virtual clock), the key script, screenshots.
#pragma once
#include <cstdint>
#include <string>

#include "scope/scoop.h"

struct host;

struct runtime_opties {
    const host* gastheer = nullptr;  // the host to run on (host/kies.h)
    bool headless = false;           // no window; virtual clock unless realtime
    bool realtime = false;           // headless on the real clock
    bool vga = false;                // 640 x 480 instead of 640 x 350
    bool volledig = false;           // the window starts in full screen
    bool geen_voorrang = false;      // no real-time priority on the real clock
    bool lpt_gezet = false;          // lpt[] given on the command line
    uint16_t lpt[4] = {0, 0, 0, 0};
    std::string keys;        // key script text (already read from a file if needed)
    std::string screenshot;  // PNG written as the graphics screen closes
    std::string opname;      // --record: the run as a key script, "" when off
    uint16_t elevatie = 0;   // --elevation's upper stop in degrees, 0 without the axis
    scoop_opties scoop;      // the scope's chart of the loops' samples
};

// Thrown out of the runtime's waiting calls when the run must end now:
// code 0 after a window close, 128 + the signal's number after SIGINT
// (Ctrl+C), SIGTERM or SIGHUP, 3 when a headless script ran out and the
// program did not end by itself.
struct runtime_einde {
    int code;
    const char* reden;
};

// Prepare the runtime; false with a one-line reason for a bad script.
bool runtime_start(const runtime_opties& opties, std::string& fout);
void runtime_stop();
// The recording (--record) whole on disk and closed; false with the reason
// when it could not be written whole.  Not closed so, runtime_stop leaves
// an old file as it was if the recording had not yet taken its place.
bool runtime_opname_sluit(std::string& fout);
// The recording's whole lines so far on disk, the run going on; false with
// the reason when it could not be written whole.
bool runtime_opname_schrijf(std::string& fout);
// When the key script was played to its end, or how far it came: one line,
// "" without a script.
std::string runtime_script_verslag();

// The lines of --stats on the scheduling of the sampling thread: what it got
// and, when it asked in vain, how to grant it (runtime/voorrang.h).
std::string runtime_voorrang_tekst();

// The run's clock, microseconds since runtime_start: virtual headless, real
// otherwise (0 before the start).
int64_t runtime_nu();

// A source of input besides the keyboard (a server's sockets, a serial line)
// that the runtime's waits watch: a wait ends early when one of its
// descriptors is ready, and every polling call of the program serves it.
// The program stays single-threaded: `bedien` runs only from those calls.
struct pollfd;
struct runtime_bron {
    // The descriptors to wait on, at most `max`, with the events wanted;
    // returns how many, or -1 when work is ready now and no wait may sleep.
    int (*descriptors)(struct pollfd* fds, int max);
    // Serve what is ready without blocking.
    void (*bedien)();
};
// At most runtime_max_bronnen sources; the record must outlive the run.
constexpr int runtime_max_bronnen = 4;
void runtime_bron_erbij(const runtime_bron* bron);
void runtime_bron_weg(const runtime_bron* bron);

// Write the graphics screen as an indexed PNG; false with the reason if it
// cannot be written.
bool runtime_screenshot(const char* pad, std::string& fout);
// True once a screenshot (--screenshot or a shot: step) could not be written;
// the reason was said on standard error.
bool runtime_schrijffout();
// The signal that asked the run to end since runtime_start, 0 for none, and
// what the end says of it ("ended by SIGTERM").
int runtime_signaal();
const char* runtime_signaal_tekst();
