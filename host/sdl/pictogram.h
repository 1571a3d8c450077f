// SPDX-License-Identifier: GPL-2.0-or-later
// The windows' icon: the dial of the main screen in its EGA colours, the
// picture of the desktop file's icon (packaging/quintara.svg), drawn here as
// pixels for the window manager (_NET_WM_ICON on X11).
#pragma once
#include <SDL.h>

#include <cstdint>

constexpr int pictogram_maat = 64;

// The icon, pictogram_maat x pictogram_maat pixels of 0xAARRGGBB, row by
// row; its edges are smoothed (4 x 4 samples a pixel).
void pictogram_teken(uint32_t* argb);

// Give the window the icon (a window manager that shows none ignores it).
void pictogram_zet(SDL_Window* venster);
