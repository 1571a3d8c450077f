// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL host: the window of a run.  The program loads it from the window
// module (host/sdl/module.cpp); the SDL host's own tests and the benchmarks
// link it in and hand it to the runtime themselves.
#pragma once
#include "host/host.h"

extern const host host_sdl;
