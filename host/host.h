// SPDX-License-Identifier: GPL-2.0-or-later
// The host contract: what a host (headless, the SDL window, the browser page)
// offers the runtime.  Nothing reaches a host but through this record; the
// runtime holds the one of the run (host/kies.h picks it).  A header of its
// own, with no code, so that the runtime below the hosts may include it.
#pragma once
#include <cstdint>
#include <string>

struct host {
    const char* naam;
    // Once per run before anything else (false with the reason when the
    // host cannot run so), and once as the run ends: the host as a whole.
    bool (*start)(std::string& reden);
    void (*stop)();
    // The graphics screen opens (initgraph) or closes (closegraph).
    bool (*open)(int breedte, int hoogte, std::string& reden);
    void (*sluit)();
    // Take pending input events: keys into the type-ahead buffer, quit requests.
    void (*verwerk)();
    // Present the framebuffer if it changed since the last frame (rate-limited).
    void (*toon)();
    // Sleep until the clock reads `tot_us` or an input event arrives.
    void (*wacht)(int64_t tot_us);
    // Microseconds since the run started.
    int64_t (*klok)();
    // When the next frame is due (clock time), or INT64_MAX when nothing
    // new is waiting to be shown.
    int64_t (*volgend_beeld)();
};
