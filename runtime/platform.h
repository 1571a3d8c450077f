// SPDX-License-Identifier: GPL-2.0-or-later
// Start, clock and end of the platform: which backend runs (SDL window or
// headless on a virtual clock), the key script, screenshots.
#pragma once
#include <cstdint>
#include <string>

#include "scope/scoop.h"

struct host;

struct platform_opties {
    const host* gastheer = nullptr;  // the host to run on (host/kies.h)
    bool headless = false;     // no window; virtual clock unless realtime
    bool realtime = false;     // headless on the real clock
    bool vga = false;          // 640 x 480 instead of 640 x 350
    bool volledig = false;     // the window starts in full screen
    bool geen_voorrang = false;  // no real-time priority on the real clock
    bool lpt_gezet = false;    // lpt[] given on the command line
    uint16_t lpt[4] = {0, 0, 0, 0};
    std::string keys;          // key script text (already read from a file if needed)
    std::string screenshot;    // PNG written as the graphics screen closes
    std::string opname;        // --record: the run as a key script, "" when off
    scoop_opties scoop;        // the scope's chart of the loops' samples
};

// Thrown out of the platform's waiting calls when the run must end now:
// code 0 after a window close, 128 + the signal's number after SIGINT
// (Ctrl+C), SIGTERM or SIGHUP, 3 when a headless script ran out and the
// program did not end by itself.
struct platform_einde {
    int code;
    const char* reden;
};

// Prepare the platform; false with a one-line reason for a bad script.
bool platform_start(const platform_opties& opties, std::string& fout);
void platform_stop();
// The recording (--record) whole on disk and closed; false with the reason
// when it could not be written whole.  Not closed so, platform_stop leaves
// an old file as it was if the recording had not yet taken its place.
bool platform_opname_sluit(std::string& fout);
// The recording's whole lines so far on disk, the run going on; false with
// the reason when it could not be written whole.
bool platform_opname_schrijf(std::string& fout);
// When the key script was played to its end, or how far it came: one line,
// "" without a script.
std::string platform_script_verslag();

// The lines of --stats on the scheduling of the sampling thread: what it got
// and, when it asked in vain, how to grant it (runtime/voorrang.h).
std::string platform_voorrang_tekst();

// Microseconds since platform_start: virtual headless, monotonic otherwise.
int64_t platform_klok_us();

// A source of input besides the keyboard (a server's sockets, a serial line)
// that the platform's waits watch: a wait ends early when one of its
// descriptors is ready, and every polling call of the program serves it.
// The program stays single-threaded: `bedien` runs only from those calls.
struct pollfd;
struct platform_bron {
    // The descriptors to wait on, at most `max`, with the events wanted;
    // returns how many, or -1 when work is ready now and no wait may sleep.
    int (*descriptors)(struct pollfd* fds, int max);
    // Serve what is ready without blocking.
    void (*bedien)();
};
// At most platform_max_bronnen sources; the record must outlive the run.
constexpr int platform_max_bronnen = 4;
void platform_bron_erbij(const platform_bron* bron);
void platform_bron_weg(const platform_bron* bron);

// Write the graphics screen as an indexed PNG; false (why in `reden`) if it
// cannot be written.
bool platform_screenshot(const char* pad, std::string* reden = nullptr);
// True once a screenshot (--screenshot or a shot: step) could not be written;
// the reason was said on standard error.
bool platform_schrijffout();
// The signal that asked the run to end since platform_start, 0 for none, and
// what the end says of it ("ended by SIGTERM").
int platform_signaal();
const char* platform_signaal_tekst();
