// SPDX-License-Identifier: GPL-2.0-or-later
// The X connection under SDL's window, as the waits see it.  SDL's pump
// reads the connection a score of times whether anything came or not, and
// its wait needs the wake thread to hear the sources: on X11 a wait sleeps
// in one poll on the connection and the sources' descriptors together, and
// a pump that finds nothing on the connection takes only what SDL queued.
#pragma once
#include <SDL.h>
#include <cstdint>

struct host_diensten;
struct pollfd;

// Whether a window manager runs on the display (one that follows the
// desktop conventions).  Without one nothing acts on a request for full
// screen; other video drivers (Wayland) always have a compositor.
bool x_window_manager(SDL_Window* venster);

// The connection of the window; false (and nothing changes) when the video
// driver is not X11.
bool x_verbinding_open(SDL_Window* venster);
void x_verbinding_sluit();
bool x_verbinding_open();
// Nothing has come from the server that Xlib has not handed on (one read).
bool x_stil();
// Sleep until `tot_us` on the real clock, until the connection or one of
// the descriptors is ready, or until a signal; the requests written so far
// go out first.  At once when SDL or Xlib holds events already.
void x_slaap(const host_diensten& d, pollfd* fds, int n, int64_t tot_us);
