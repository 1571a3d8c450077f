// SPDX-License-Identifier: GPL-2.0-or-later
// The entries of the window module (quintara-sdl.so): the program loads the
// module when it opens a window and takes the SDL host from here, and as
// the window's helper it asks what OpenGL runs on.
#include "host/kies.h"
#include "host/sdl/gpuproef.h"
#include "host/sdl/sdl.h"

extern "C" const host* quintara_venster_host()
{
    static const char* const proef[] = {"quintara", host_proef_optie, nullptr};
    sdl_proef_programma("/proc/self/exe", proef);
    return &host_sdl;
}

extern "C" int quintara_venster_proef() { return gpu_proef_kind(); }
