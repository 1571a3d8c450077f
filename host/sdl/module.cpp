// SPDX-License-Identifier: GPL-2.0-or-later
// The entry of the window module (quintara-sdl.so): the program loads the
// module when it opens a window and takes the SDL host from here.
#include "host/kies.h"

extern const host host_sdl;

extern "C" const host* quintara_venster_host() { return &host_sdl; }
