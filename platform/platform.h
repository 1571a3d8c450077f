// Start, clock and end of the platform: which backend runs (SDL window or
// headless on a virtual clock), the key script, screenshots.
#pragma once
#include <cstdint>
#include <string>

struct platform_opties {
    bool headless = false;     // no window; virtual clock unless realtime
    bool realtime = false;     // headless on the real clock
    bool vga = false;          // 640 x 480 instead of 640 x 350
    bool lpt_gezet = false;    // lpt[] given on the command line
    uint16_t lpt[4] = {0, 0, 0, 0};
    std::string keys;          // key script text (already read from a file if needed)
    std::string screenshot;    // PNG written as the graphics screen closes
};

// Thrown out of the platform's waiting calls when the run must end now:
// code 0 after a window close or Ctrl+C, 3 when a headless script ran out
// and the program did not end by itself.
struct platform_einde {
    int code;
    const char* reden;
};

// Prepare the platform; false with a one-line reason for a bad script.
bool platform_start(const platform_opties& opties, std::string& fout);
void platform_stop();

// Microseconds since platform_start: virtual headless, monotonic otherwise.
int64_t platform_klok_us();

// Write the graphics screen as an indexed PNG; false if it cannot be written.
bool platform_screenshot(const char* pad);
// True once a screenshot (--screenshot or a shot: step) could not be written.
bool platform_schrijffout();
