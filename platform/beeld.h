// What a window or page shows, so that a backend presents a frame only when
// the framebuffer holds something new, and at most 60 times a second.
#pragma once
#include <climits>
#include <cstdint>
#include <vector>

struct getoond_beeld {
    std::vector<uint8_t> pixels;         // the framebuffer as last presented
    uint32_t versie = 0;                 // its version then
    bool vuil = true;                    // the screen needs drawing whatever the framebuffer
    int64_t laatste_us = INT64_MIN / 2;  // when the last frame was presented
};

constexpr int64_t beeld_us = 16667;  // at most 60 frames a second

// A new screen: its first frame is presented whatever it holds.
void beeld_begin(getoond_beeld* b);
// Whether the framebuffer holds something the screen does not show yet.
bool beeld_nieuw(getoond_beeld* b);
// When the next frame is due, or INT64_MAX when there is nothing new.
int64_t beeld_volgend(getoond_beeld* b);
// Whether a frame is to be presented at `nu`; if so it counts as presented then.
bool beeld_aan_de_beurt(getoond_beeld* b, int64_t nu);
// The framebuffer has just been presented.
void beeld_getoond(getoond_beeld* b);
