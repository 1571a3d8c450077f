// SPDX-License-Identifier: GPL-2.0-or-later
// The hosts there are, and the one place that picks the host of a run.
#pragma once
#include <cstdint>

#include "host/host.h"

// Headless on the virtual clock or on the real clock; otherwise the window
// (the browser page in the browser build).  The window is a module of its
// own, loaded only here (so a headless run loads no window libraries); when
// it cannot be loaded, the host's start fails with the reason.
const host* host_kies(bool headless, bool realtime);

// The window module's entries: its SDL host, and its helper that asks
// OpenGL what it runs on (host/sdl/gpuproef.h).
extern "C" const host* quintara_venster_host();
extern "C" int quintara_venster_proef();

// The program as that helper: started with this one argument, it loads the
// window module and ends with the helper's exit status.
constexpr const char* host_proef_optie = "--opengl-probe";
int host_proef();
// The window module could not be loaded (the window's start then fails).
bool host_venster_ontbreekt();

extern const host host_headless;       // virtual clock
extern const host host_headless_echt;  // headless on the real clock
// Set the virtual clock (tests that let time pass without waiting).
void headless_klok_zet(int64_t us);
