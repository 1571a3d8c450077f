// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/tekenaar.h"

#include <cctype>
#include <cstring>

// Turns a setting and OpenGL's renderer string into a choice of renderer: the setting must match
// whole and in lower case, an unknown one leaves *soort untouched, and only tekenaar_vanzelf makes
// the string count.
bool tekenaar_lees(const char* tekst, tekenaar_soort* soort)
{
    if (!tekst || !*tekst) {
        *soort = tekenaar_vanzelf;
        return true;
    }
    if (!std::strcmp(tekst, "software")) {
        *soort = tekenaar_software;
        return true;
    }
    if (!std::strcmp(tekst, "gpu")) {
        *soort = tekenaar_gpu;
        return true;
    }
    return false;
}

bool tekenaar_is_software(const char* gl_naam)
{
    if (!gl_naam) return false;
    std::string klein(gl_naam);
    // The names below are in lower case, so "LLVMPIPE" is found as well.
    for (char& c : klein) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* naam : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (klein.find(naam) != std::string::npos) return true;
    return false;
}

tekenaar_soort tekenaar_kies(tekenaar_soort gevraagd, const char* gl_naam)
{
    if (gevraagd != tekenaar_vanzelf) return gevraagd;
    return gl_naam && !tekenaar_is_software(gl_naam) ? tekenaar_gpu : tekenaar_software;
}
