// SPDX-License-Identifier: GPL-2.0-or-later
// The window at start: the largest 4:3 size that fits the usable desktop,
// with room for a window manager's frame when there is one.
#include <gtest/gtest.h>

#include "host/sdl/venstermaat.h"

namespace {

TEST(Venstermaat, TheLargest43SizeThatFitsTheDesktop)
{
    struct geval {
        int bureau_b, bureau_h;  // usable desktop
        bool wm;
        int b, h;
    };
    const geval gevallen[] = {
        {1024, 768, false, 1024, 768},
        {1024, 768, true, 960, 720},
        {1024, 736, true, 916, 687},
        {1280, 800, false, 1064, 798},
        {1280, 1024, false, 1280, 960},
        {1280, 1024, true, 1264, 948},
        {1366, 768, false, 1024, 768},
        {1366, 740, true, 920, 690},
        {1440, 900, true, 1136, 852},
        {1600, 900, false, 1200, 900},
        {1920, 1080, false, 1440, 1080},
        {1920, 1050, true, 1336, 1002},
        {1920, 1200, true, 1536, 1152},
        {2560, 1440, false, 1920, 1440},
        {2560, 1400, true, 1800, 1350},
        {3840, 2160, false, 2880, 2160},
        {3840, 2120, true, 2760, 2070},
        // Smaller than the smallest window: the smallest.
        {300, 200, false, 320, 240},
    };
    for (const geval& g : gevallen) {
        venstermaat m = venster_maat(g.bureau_b, g.bureau_h, g.wm ? venster_rand_b : 0, g.wm ? venster_rand_h : 0);
        EXPECT_EQ(m.b, g.b) << g.bureau_b << "x" << g.bureau_h << (g.wm ? " wm" : "");
        EXPECT_EQ(m.h, g.h) << g.bureau_b << "x" << g.bureau_h << (g.wm ? " wm" : "");
        EXPECT_EQ(m.b * 3, m.h * 4);
    }
}

}  // namespace
