// SPDX-License-Identifier: GPL-2.0-or-later
// Which renderer draws the window: the GPU unless OpenGL runs on a software
// rasteriser (or does not run), and QUINTARA_RENDERER decides instead.
#include <gtest/gtest.h>

#include "host/sdl/tekenaar.h"

namespace {

// Two tables drive two functions: tekenaar_lees turns the variable's text into a request, and
// tekenaar_kies weighs such a request against OpenGL's renderer string. Each test calls its
// function directly, so no window or environment variable is needed. A failed row does not stop
// the rows after it.
TEST(Tekenaar, ChosenByTheOpenGLRendererAndTheRequest)
{
    struct geval {
        tekenaar_soort gevraagd;
        const char* gl;
        tekenaar_soort keuze;
    };
    // A match on "LLVM" alone would break the Radeon row, whose driver string names LLVM 15.0.6
    // yet expects the GPU; "LLVMPIPE" needs a match that ignores case. In the last three rows the
    // explicit request wins, even over a null string.
    const geval gevallen[] = {
        {tekenaar_vanzelf, "llvmpipe (LLVM 15.0.6, 256 bits)", tekenaar_software},
        {tekenaar_vanzelf, "softpipe", tekenaar_software},
        {tekenaar_vanzelf, "Mesa DRI swrast", tekenaar_software},
        {tekenaar_vanzelf, "Software Rasterizer", tekenaar_software},
        {tekenaar_vanzelf, "LLVMPIPE", tekenaar_software},
        {tekenaar_vanzelf, nullptr, tekenaar_software},  // no OpenGL at all
        {tekenaar_vanzelf, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", tekenaar_gpu},
        {tekenaar_vanzelf, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", tekenaar_gpu},
        {tekenaar_vanzelf, "NVIDIA GeForce GTX 1650/PCIe/SSE2", tekenaar_gpu},
        {tekenaar_vanzelf, "virgl (Mesa)", tekenaar_gpu},
        {tekenaar_software, "AMD Radeon RX 6600", tekenaar_software},
        {tekenaar_gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", tekenaar_gpu},
        {tekenaar_gpu, nullptr, tekenaar_gpu},
    };
    for (const geval& g : gevallen)
        EXPECT_EQ(tekenaar_kies(g.gevraagd, g.gl), g.keuze) << (g.gl ? g.gl : "(none)") << " " << g.gevraagd;
}

TEST(Tekenaar, TheEnvironmentVariableTakesSoftwareGpuOrNothing)
{
    struct geval {
        const char* tekst;
        bool goed;
        tekenaar_soort soort;
    };
    // Unlike the renderer strings, these words must match in full and in lower case: "GPU" and
    // "soft" are refused.
    const geval gevallen[] = {
        {nullptr, true, tekenaar_vanzelf},
        {"", true, tekenaar_vanzelf},
        {"software", true, tekenaar_software},
        {"gpu", true, tekenaar_gpu},
        {"opengl", false, tekenaar_vanzelf},
        {"GPU", false, tekenaar_vanzelf},
        {"soft", false, tekenaar_vanzelf},
    };
    for (const geval& g : gevallen) {
        tekenaar_soort s = tekenaar_vanzelf;
        EXPECT_EQ(tekenaar_lees(g.tekst, &s), g.goed) << (g.tekst ? g.tekst : "(unset)");
        // An implication: the kind counts only for accepted texts, so a refused one leaves s
        // unchecked.
        EXPECT_TRUE(!g.goed || s == g.soort) << (g.tekst ? g.tekst : "(unset)");
    }
}

}  // namespace
