// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's chart as a pure function: the rows, the clock, the span and
// the units in, a frame drawn on the graphics target (the scope's canvas).
// Time runs over fixed columns of the clock (the span over the plots'
// width), so that a chart drawn later is the earlier one moved on by whole
// columns: a frame may start from the last one, move what stays and draw
// only the rest, with the same pixels as drawn afresh.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/samplerij.h"
#include "core/stapresponsie.h"
#include "scope/kaart_vorm.h"

constexpr int scoop_breedte = 640;
constexpr int scoop_hoogte = 480;

struct kaart_invoer {
    const samplerij* rijen = nullptr;  // the rows, oldest first
    size_t n = 0;
    int64_t nu = 0;                       // the clock of the frame
    int seconden = 20;                    // the time the chart spans
    float resolutie = 1.0f;               // degrees a count (resolutie_van)
    float permin = 1.0f;                  // rev/min per count a sample (permin_van)
    const stapresponsie* stap = nullptr;  // the newest step, null when none
};

// What the last frame was, for the next one to move on from.  The caller
// keeps that frame's pixels (`beeld`, not the target: two canvases in turn).
struct kaart_vorig {
    const uint8_t* beeld = nullptr;  // scoop_breedte x scoop_hoogte, null when gone
    bool geldig = false;
    int64_t kolom = 0;  // the column of the right edge
    int seconden = 0;
    float resolutie = 0, permin = 0;
    kaart_vorm::paneel pp{}, ps{}, po{};
    bool heel = false;
    // The newest row in view.
    int64_t t_nieuwste = 0;
    uint32_t sample_nieuwste = 0;
    std::vector<int64_t> letters;  // the starts of the set-point marks with a letter
    int geschoven = -1;            // columns the frame moved, -1 when drawn afresh
};

// Counts to a turn at this resolution.
int16_t kaart_aantalpos(float resolutie);
// The clock at the chart's right edge: the end of the newest row's sample
// while the loop runs (`loopt`), else `nu`.
int64_t kaart_rechts(const samplerij* rijen, size_t n, int64_t nu, bool* loopt);
// The column of the clock time `t` when the chart spans `seconden`.
int64_t kaart_kolom(int64_t t, int seconden);
// Draw the frame; returns the clock at its right edge.  With `vorig` whose
// `beeld` holds the frame it tells of (or that is not `geldig`), what stays
// of that frame is moved onto the target, not drawn again; `vorig` then
// tells of this frame (its `beeld` is left for the caller to set).
int64_t kaart_teken(const kaart_invoer& in, kaart_vorig* vorig = nullptr);
