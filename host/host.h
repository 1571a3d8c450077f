// SPDX-License-Identifier: GPL-2.0-or-later
// The host contract, both ways: what a host (headless, the SDL window, the
// browser page) offers the runtime, and what the runtime offers the host
// in return.  Nothing reaches a host but through `host`, and a host reaches
// the run only through the `host_diensten` it is given at its start; the
// runtime holds the host of the run (host/kies.h picks it).  A header of
// its own, with no code, so that the runtime below the hosts may include
// it, and so that the window module needs no symbol of the program.
#pragma once
#include <pthread.h>

#include <cstdint>
#include <string>

struct graph_screen;
struct pollfd;

// At most so many descriptors of the poll sources at once.
constexpr int host_max_descriptors = 64;

// The runtime's services to its host, valid from the host's start to its stop.
struct host_diensten {
    // A key into the type-ahead buffer: its character code and scan code
    // (false when the buffer is full and the key is lost).
    bool (*toets)(uint8_t code, uint8_t scan);
    // The run is to end (the window was closed).
    void (*vraag_einde)(int code, const char* reden);
    // The poll sources' descriptors to sleep on (at most `max`; -1 when a
    // source has work ready now), and the sleep until `tot_us` on them that
    // serves what comes.
    int (*bron_descriptors)(pollfd* fds, int max);
    void (*slaap_met_bronnen)(int64_t tot_us);
    // The real clock, microseconds since the run started.
    int64_t (*klok_us)();
    // The frame to show: the graphics screen.
    const graph_screen* (*scherm)();
    // The scope: whether it is on; its frame and the frame before it; draw
    // what is due at `nu` (true when the frame changed); how many frames
    // it has drawn; when its next frame is due (INT64_MAX: none).
    bool (*scoop_aan)();
    const graph_screen* (*scoop_scherm)();
    const graph_screen* (*scoop_vorig_scherm)();
    bool (*scoop_teken)(int64_t nu);
    uint64_t (*scoop_frames)();
    int64_t (*scoop_volgend)();
    // Statistics: the renderer in use; the first frame has been shown.
    void (*statistiek_tekenaar)(const char* naam);
    void (*statistiek_eerste_beeld)();
    // Whether the window may switch its renderer now (the switch takes
    // longer than a sample: not while a control loop runs).
    bool (*tekenaar_wissel_mag)();
    // A thread of the host that serves the run shares the run's real-time
    // priority (false when the system refused).
    bool (*voorrang_deel)(pthread_t draad);
    // Full screen from the start (--fullscreen).
    bool volledig;
};

struct host {
    const char* naam;
    // Once per run before anything else (false with the reason in `fout`
    // when the host cannot run so), and once as the run ends: the host as a whole.
    // The services stay the runtime's; the host keeps the reference.
    bool (*start)(const host_diensten& diensten, std::string& fout);
    void (*stop)();
    // The graphics screen opens (initgraph) or closes (closegraph).
    bool (*open)(int breedte, int hoogte, std::string& fout);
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
