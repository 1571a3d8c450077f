// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's own window of the SDL host: a second window beside the main
// one that shows the chart of scope/scoop.h.  Closing it closes only it.
#pragma once
#include <SDL.h>
#include <cstdint>

#include "host/host.h"

// Where the main window (at `hx`, `hb` wide) goes when the scope is on: at
// the desktop's left edge when the desktop is too narrow for both side by
// side, so that the main window need not move when the scope opens.
int sdl_scoop_hoofd_x(const host_diensten& d, int hx, int hb);
// The width the main window leaves free beside it for the scope's window
// (the chart's own width, and the room between): 0 when the scope is off.
int sdl_scoop_ruimte(const host_diensten& d);
// After the main window presented its first frame, when the scope is on; a
// window that cannot be opened leaves the program without one.
void sdl_scoop_open(const host_diensten& d, SDL_Window* hoofd);
void sdl_scoop_sluit();
// True when the event belongs to the scope's window and is handled (its
// close, exposure and size); its keys go on to the program as usual.
bool sdl_scoop_behandel(const SDL_Event& e);
// Draw and present a frame if one is due.
void sdl_scoop_toon(int64_t nu);
// When the next frame is due, INT64_MAX when none.
int64_t sdl_scoop_volgend();
