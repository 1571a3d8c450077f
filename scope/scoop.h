// SPDX-License-Identifier: GPL-2.0-or-later
// The scope: a strip chart of the newest samples of the control loops in a
// frame of its own (640 x 480), beside the graphics screen.  Set position
// and position on top, set speed and speed beneath, the drive output with
// its limits below that, the loop's state as a band, the set-point changes
// marked with their source, and the step-response figures of the newest
// step.  The loops fill the ring (core/scoopring.h); the chart is drawn from
// it only when a host asks for a frame, at most at the display's rate.
#pragma once
#include <cstdint>
#include <string>

#include "pc/graphics.h"
#include "scope/kaart.h"

struct scoop_opties {
    bool aan = false;        // --scope (or --scope-screenshot)
    int seconden = 20;       // --scope-seconds: the time the chart spans
    std::string screenshot;  // --scope-screenshot: PNG written as the program ends
};
constexpr int scoop_min_seconden = 2;
constexpr int scoop_max_seconden = 600;

// From the start and end of a run: the ring records and the canvas
// exists while the scope is on.
void scoop_start(const scoop_opties& o);
void scoop_stop();
bool scoop_aan();

// When the chart is next to be drawn (clock time), INT64_MAX when nothing
// would change: at most 60 frames a second and one per pixel column the
// chart scrolls while samples come, four a second while the chart scrolls
// over an idle stretch or the values stand still.
int64_t scoop_volgend();
// Draw the chart as it stands at `nu` if a frame is due (or `altijd`);
// true when it was drawn.
bool scoop_teken(int64_t nu, bool altijd = false);
// The chart's frame as last drawn, and the one before it.
const graph_screen& scoop_scherm();
const graph_screen& scoop_vorig_scherm();
// The frames drawn since the program started: a host that showed frame
// n - 1 finds what frame n changed by comparing it with the one before.
uint64_t scoop_frames();

// Draw the chart as it stands at `nu` and write it as PNG; false when the
// scope is off or the file cannot be written (why in `reden`).
bool scoop_screenshot(int64_t nu, const char* pad, std::string* reden = nullptr);
// As the graphics screen closes: the --scope-screenshot file; false when it
// could not be written.
bool scoop_voor_einde(int64_t nu, std::string* reden = nullptr);
