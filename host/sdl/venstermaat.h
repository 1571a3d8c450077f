// SPDX-License-Identifier: GPL-2.0-or-later
// The size of the window at start: the largest 4:3 size that fits the usable
// desktop (less what a window manager puts around a window), so that the
// frame shows as large as the desktop allows.
#pragma once

struct venstermaat {
    int b = 0, h = 0;
};

// Around a window a window manager adds a border and a title bar: at most
// this much is kept free for them (nothing without a window manager).
constexpr int venster_rand_b = 16;
constexpr int venster_rand_h = 48;
// The smallest window: half of 640 x 480.
constexpr int venster_min_b = 320;
constexpr int venster_min_h = 240;

// The window for a usable desktop of bureau_b x bureau_h pixels, rand_b and
// rand_h kept free: 4m x 3m for the largest whole m that fits, never less
// than the smallest window.
venstermaat venster_maat(int bureau_b, int bureau_h, int rand_b, int rand_h);
