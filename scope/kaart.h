// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart as a pure function: the rows, the clock, the span and
// the units in, a frame drawn on the graphics target (the scope's canvas).
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/samplerij.h"
#include "core/stapresponsie.h"

constexpr int scoop_breedte = 640;
constexpr int scoop_hoogte = 480;

struct kaart_invoer {
    const samplerij* rijen = nullptr;  // the rows, oldest first
    size_t n = 0;
    int64_t nu = 0;                    // the clock of the frame
    int seconden = 20;                 // the time the chart spans
    float resolutie = 1.0f;            // degrees a count (resolutie_van)
    float permin = 1.0f;               // rev/min per count a sample (permin_van)
    const stapresponsie* stap = nullptr;  // the newest step, null when none
};

// Counts to a turn at this resolution.
int16_t kaart_aantalpos(float resolutie);
// The clock at the chart's right edge: the end of the newest row's sample
// while the loop runs (`loopt`), else `nu`.
int64_t kaart_rechts(const samplerij* rijen, size_t n, int64_t nu, bool* loopt);
// Draw the frame; returns the clock at its right edge.
int64_t kaart_teken(const kaart_invoer& in);
