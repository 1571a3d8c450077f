// SPDX-License-Identifier: GPL-2.0-or-later
// The present chain from the 16-colour frame to the window: the frame shows
// at the 4:3 of the monitor (640 x 350 stretched as an EGA monitor did,
// 640 x 480 square) in the largest such rectangle that fits the window,
// centred, black around it.  First a nearest-neighbour upscale by whole
// factors (the intermediate: each pixel a block of kx x ky), then one
// linear step from the intermediate to that rectangle.
//
// The factors are the smallest whole numbers that make the intermediate at
// least as large as the rectangle, so the linear step only ever shrinks: at
// whole factors it is one to one and the window holds the 16 colours
// exactly; otherwise only the output pixels that straddle the edge of two
// frame pixels mix their colours, and every frame pixel keeps at least half
// the weight of some output pixel along each axis, so no line is lost.
//
// A window (graphics card or not) uses the factors and the rectangle; the
// window's own surface also draws through schaal_teken, which computes the
// same chain one output pixel at a time, for any part of the window.
#pragma once
#include <cstdint>
#include <vector>

#include "host/sdl/wijzigingen.h"

// The largest 4:3 rectangle that fits a window of b x h pixels, centred.
rechthoek schaal_kader(int b, int h);

// The whole factor from `bron` to at least `doel` pixels, at least 1; with
// `max` > 0 the intermediate (bron x factor) stays within it.
int schaal_factor(int bron, int doel, int max);

// One axis of the linear step: output pixel i takes the frame pixels `a` and
// `b` (b = a or a + 1), with `w`/256 of b.
struct schaal_tap {
    uint16_t a, b;
    uint16_t w;
};

struct schaal_keten {
    int bron_b = 0, bron_h = 0;  // the frame
    int venster_b = 0, venster_h = 0;
    rechthoek kader;                   // where the frame shows, window pixels
    int kx = 1, ky = 1;                // the intermediate is bron_b kx x bron_h ky
    std::vector<schaal_tap> kolommen;  // one per column of the kader
    std::vector<schaal_tap> rijen;     // one per row of the kader
};

// The chain for a frame of bron_b x bron_h in a window of venster_b x
// venster_h; max_b and max_h bound the intermediate (0: no bound).
void schaal_maak(schaal_keten* k, int bron_b, int bron_h, int venster_b, int venster_h, int max_b = 0,
                 int max_h = 0);

// The window pixels whose colour depends on the frame pixels of `r`.
rechthoek schaal_naar_venster(const schaal_keten& k, rechthoek r);

// Draw the window pixels of `r` (window coordinates, clipped to the kader)
// from `frame` (bron_b x bron_h palette indices) into `uit` (the window's
// pixels, `pitch` pixels a row), the colour of index i being kleuren[i & 15],
// 8 bits per channel in any order.
void schaal_teken(const schaal_keten& k, const uint8_t* frame, const uint32_t kleuren[16], uint32_t* uit,
                  int pitch, rechthoek r);
