// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as the PC's keyboard gives them.
#pragma once
#include <SDL.h>

struct host_diensten;

// A key pressed: a special key, Esc, Enter, a function key or Ctrl with a
// letter goes into the type-ahead buffer.  True for the window's own key
// (F11 or Alt+Enter, not repeated): full screen on or off.
bool sdl_toets_neer(const host_diensten& d, const SDL_KeyboardEvent& k);
// Text typed: its printable ASCII characters, unless Alt or Ctrl makes the
// key no character on the PC.
void sdl_tekst(const host_diensten& d, const SDL_TextInputEvent& t);
