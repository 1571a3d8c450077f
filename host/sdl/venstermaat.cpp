// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sdl/venstermaat.h"

#include <algorithm>

// Fits 4:3: 1920 x 1080 less 16 x 48 gives m = min(476, 344), so 1376 x 1032.
venstermaat venster_maat(int bureau_b, int bureau_h, int rand_b, int rand_h)
{
    const int m = std::min((bureau_b - rand_b) / 4, (bureau_h - rand_h) / 3);
    venstermaat v;
    v.b = std::max(venster_min_b, 4 * m);
    v.h = std::max(venster_min_h, 3 * m);
    return v;
}
