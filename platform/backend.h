// SPDX-License-Identifier: GPL-2.0-or-later
// Internal to the platform: what a backend (SDL window, headless, browser)
// offers the graphics layer, the keyboard and the timer.
#pragma once
#include <cstdint>
#include <string>

struct backend {
    const char* naam;
    // The graphics screen opens (initgraph) or closes (closegraph).
    bool (*open)(int breedte, int hoogte, std::string& reden);
    void (*sluit)();
    // Take pending input events: keys into the type-ahead buffer, quit requests.
    void (*verwerk)();
    // Present the framebuffer if it changed since the last frame (rate-limited).
    void (*toon)();
    // Sleep until the clock reads `tot_us` or an input event arrives.
    void (*wacht)(int64_t tot_us);
    // Microseconds since the platform started.
    int64_t (*klok)();
    // When the next frame is due (clock time), or INT64_MAX when nothing
    // new is waiting to be shown.
    int64_t (*volgend_beeld)();
};

extern const backend* actieve_backend;  // null until platform_start

// Called by closegraph before the screen goes: writes the --screenshot file.
void platform_voor_closegraph();
