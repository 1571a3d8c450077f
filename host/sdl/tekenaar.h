// SPDX-License-Identifier: GPL-2.0-or-later
// Which renderer draws the window.  A graphics card's OpenGL scales the frame
// for next to nothing; OpenGL on a software rasteriser (Mesa's llvmpipe,
// softpipe, swrast) costs about twice what the window's own surface costs,
// which the program fills itself, and only where the frame changed.  The
// environment variable QUINTARA_RENDERER=software or =gpu decides instead.
#pragma once
#include <string>

enum tekenaar_soort {
    tekenaar_vanzelf,   // choose by what OpenGL reports
    tekenaar_software,  // the window's own surface
    tekenaar_gpu,       // SDL's renderer on OpenGL
};

// QUINTARA_RENDERER's value (null or empty: choose) into `soort`; false
// for a value it does not know.
bool tekenaar_lees(const char* tekst, tekenaar_soort* soort);

// Whether OpenGL's renderer string (GL_RENDERER) names a software rasteriser.
bool tekenaar_is_software(const char* gl_naam);

// The renderer: the one asked for, or when left to choose, the GPU when
// OpenGL runs (`gl_naam` its renderer string, null when it did not start) on
// something other than a software rasteriser.
tekenaar_soort tekenaar_kies(tekenaar_soort gevraagd, const char* gl_naam);
