// SPDX-License-Identifier: GPL-2.0-or-later
// What a window or page shows, so that a host presents a frame only when
// the framebuffer holds something new, and at most once per refresh of the
// display (60 times a second unless the window knows better).
#pragma once
#include <climits>
#include <cstdint>
#include <vector>

struct graph_screen;

struct getoond_beeld {
    const graph_screen* scherm = nullptr;  // the framebuffer shown
    std::vector<uint8_t> pixels;           // the framebuffer as last presented
    uint32_t versie = 0;                   // its version then
    bool vuil = true;                      // the screen needs drawing whatever the framebuffer
    int64_t laatste_us = INT64_MIN / 2;    // when the last frame was presented
    int64_t periode_us = 16667;            // the least time from one frame to the next
};

constexpr int64_t beeld_us = 16667;  // 60 frames a second

// A new screen showing `scherm`: its first frame is presented whatever it
// holds, and frames come at most every `periode_us`.
void beeld_begin(getoond_beeld* b, const graph_screen* scherm, int64_t periode_us = beeld_us);
// Whether the framebuffer holds something the screen does not show yet.
bool beeld_nieuw(getoond_beeld* b);
// When the next frame is due, or INT64_MAX when there is nothing new.
int64_t beeld_volgend(getoond_beeld* b);
// Whether a frame is to be presented at `nu`; if so it counts as presented then.
bool beeld_aan_de_beurt(getoond_beeld* b, int64_t nu);
// The framebuffer has just been presented.
void beeld_getoond(getoond_beeld* b);
