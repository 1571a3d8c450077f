// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/kies.h"

#ifdef __EMSCRIPTEN__
extern const host host_web;
#else
extern const host host_sdl;
#endif

const host* host_kies(bool headless, bool realtime)
{
    if (headless) return realtime ? &host_headless_echt : &host_headless;
#ifdef __EMSCRIPTEN__
    return &host_web;
#else
    return &host_sdl;
#endif
}
