// SPDX-License-Identifier: GPL-2.0-or-later
// The scope's window of the SDL host (the offscreen video driver): it
// opens beside the main window, closing it leaves the program running, and
// closing the main window still ends the run; frame after frame its surface
// shows the chart exactly, though only the changed rectangles are presented.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/samplerij.h"
#include "core/scoopring.h"
#include "host/kies.h"
#include "host/sdl/sdl.h"
#include "host/sdl/schaal.h"
#include "host/sdl/scoopvenster.h"
#include "pc/graphics.h"
#include "runtime/run.h"
#include "runtime/runtime.h"
#include "scope/scoop.h"
#include "tests/host/sdl/kind.h"

namespace {

Uint32 venster_met_titel(const char* titel)
{
    for (Uint32 id = 1; id < 64; id++) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w && std::strcmp(SDL_GetWindowTitle(w), titel) == 0) return id;
    }
    return 0;
}

void sluit_venster(Uint32 id)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = id;
    SDL_PushEvent(&e);
}

// The runtime with the scope and the graphics screen on the offscreen
// driver: 0, 10 when the runtime did not start, 77 without the driver.
int start_met_scoop()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    runtime_opties o;
    o.scoop.aan = true;
    std::string fout;
    o.gastheer = &host_sdl;  // linked in: the window these tests look into
    if (!runtime_start(o, fout)) return 10;
    int gd = DETECT, gm = 0;
    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) return 77;
    runtime_pomp();  // the main window's first frame: then the scope's window opens
    return 0;
}

// The run in a child process: SDL's video drivers stay out of the test
// program, and what their libraries keep at exit is not reported as ours.
// The exit code names the step that went wrong.
int in_kind()
{
    if (const int fout = start_met_scoop()) return fout;
    const Uint32 hoofd = venster_met_titel("Quintara"), scoop = venster_met_titel("Quintara scoop");
    if (!hoofd || !scoop) return 11;
    sluit_venster(scoop);
    try {
        runtime_pomp();
        runtime_pomp();
    } catch (const runtime_einde&) {
        return 12;  // closing the scope ended the run
    }
    if (SDL_GetWindowFromID(scoop) || !SDL_GetWindowFromID(hoofd)) return 13;
    sluit_venster(hoofd);
    try {
        runtime_pomp();
        return 14;  // closing the main window did not end the run
    } catch (const runtime_einde& e) {
        if (e.code != 0) return 15;
    }
    closegraph();
    runtime_stop();
    return 0;
}

// Whether the scope window's surface shows the chart's frame pixel for pixel.
bool toont_kaart(SDL_Window* w)
{
    SDL_Surface* vlak = SDL_GetWindowSurface(w);
    const graph_screen& s = scoop_scherm();
    if (!vlak || !s.pixels) return false;
    const int k = std::min(vlak->w / s.breedte, vlak->h / s.hoogte);
    if (k < 1) return false;
    const int x0 = (vlak->w - s.breedte * k) / 2, y0 = (vlak->h - s.hoogte * k) / 2;
    for (int y = 0; y < s.hoogte * k; y++)
        for (int x = 0; x < s.breedte * k; x++) {
            Uint32 p = 0;
            std::memcpy(&p, static_cast<uint8_t*>(vlak->pixels) + (y0 + y) * vlak->pitch + (x0 + x) * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(p, vlak->format, &r, &g, &b);
            const uint32_t rgb = ega_palet[s.pixels[size_t(y / k) * s.breedte + x / k] & 15];
            if ((uint32_t(r) << 16 | uint32_t(g) << 8 | b) != rgb) return false;
        }
    return true;
}

// The scope's window resized, as by the user.
void maak_maat(SDL_Window* w, int b, int h)
{
    SDL_SetWindowSize(w, b, h);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(w);
    sdl_scoop_behandel(e);
}

// The window smaller than the chart: the chart scaled down into its place
// as the main window's chain draws it whole, whatever the parts presented
// frame by frame; and not a black window.
bool toont_verkleind(SDL_Window* w)
{
    SDL_Surface* vlak = SDL_GetWindowSurface(w);
    const graph_screen& s = scoop_scherm();
    if (!vlak || !s.pixels || vlak->w >= s.breedte || vlak->format->BytesPerPixel != 4) return false;
    schaal_keten k;
    schaal_maak(&k, s.breedte, s.hoogte, vlak->w, vlak->h);
    uint32_t kleuren[16];
    for (int i = 0; i < 16; i++) kleuren[i] = ega_palet[i];
    std::vector<uint32_t> heel(size_t(vlak->w) * vlak->h);
    schaal_teken(k, s.pixels, kleuren, heel.data(), vlak->w, k.kader);
    int gekleurd = 0;
    for (int y = k.kader.y; y < k.kader.y + k.kader.h; y++)
        for (int x = k.kader.x; x < k.kader.x + k.kader.b; x++) {
            Uint32 p = 0;
            std::memcpy(&p, static_cast<uint8_t*>(vlak->pixels) + y * vlak->pitch + x * 4, 4);
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(p, vlak->format, &r, &g, &b);
            if ((uint32_t(r) << 16 | uint32_t(g) << 8 | b) != (heel[size_t(y) * vlak->w + x] & 0xFFFFFF)) return false;
            gekleurd += (r | g | b) != 0;
        }
    return gekleurd > k.kader.b * k.kader.h / 20;
}

// A Regel run drawn frame by frame: a step, its settling, a standby, the
// window doubled halfway and then made smaller than the chart, now and then
// a frame drawn for a screenshot between two presents; the window's surface
// after each present.  The exit code names what went wrong.
int frames_in_kind()
{
    if (const int fout = start_met_scoop()) return fout;
    SDL_Window* w = SDL_GetWindowFromID(venster_met_titel("Quintara scoop"));
    if (!w) return 11;
    maak_maat(w, scoop_breedte, scoop_hoogte);  // the chart's own size first
    samplerij r{};
    r.lus = lus_regel;
    r.state = 2;
    r.periode = 50000;
    r.aantalbits = 12;
    r.maxout = 100;
    r.minout = -100;
    r.setpositie = 900;
    int getoond = 0;
    for (uint32_t k = 1; k <= 300; k++) {
        r.sample = k;
        r.t_us = int64_t(k) * r.periode;
        if (r.positie < r.setpositie) r.positie = static_cast<uint16_t>(std::min<int>(r.setpositie, r.positie + 7));
        r.out = static_cast<int16_t>(std::min(100, (r.setpositie - r.positie) / 2));
        r.snelheid = r.positie < r.setpositie ? 7 : 0;
        if (k > 200) r.state = 1;
        // Twice the size and a little more: the chart doubled, centred; then
        // smaller than the chart.
        if (k == 150) maak_maat(w, 2 * scoop_breedte + 6, 2 * scoop_hoogte + 4);
        if (k == 250) maak_maat(w, scoop_breedte / 2 + 10, scoop_hoogte / 2);
        if (k > 150 && k < 250 && SDL_GetWindowSurface(w)->w != 2 * scoop_breedte + 6) return 14;
        scoopring_erbij(&r);
        if (k % 50 == 0) {
            scoop_teken(r.t_us + 1, true);  // a screenshot's frame, not presented
            continue;
        }
        const int64_t v = sdl_scoop_volgend();
        if (v > r.t_us + r.periode) continue;
        sdl_scoop_toon(std::max(v, r.t_us + 1));
        getoond++;
        if (!(k < 250 ? toont_kaart(w) : toont_verkleind(w))) return k < 250 ? 12 : 15;
    }
    if (getoond < 20) return 13;
    closegraph();
    runtime_stop();
    return 0;
}

TEST(ScoopVenster, ClosingItLeavesTheProgramRunning)
{
    const int code = kind_uitkomst(in_kind);
    if (code == 77) GTEST_SKIP() << "no offscreen video driver";
    const char* wat[] = {"", "the platform did not start", "no main window or no scope window",
                         "closing the scope's window ended the run",
                         "the scope's window is still there, or the main window went with it",
                         "closing the main window did not end the run", "the run ended with a code other than 0"};
    EXPECT_EQ(code, 0) << (code >= 10 && code <= 15 ? wat[code - 9] : "the child failed");
}

TEST(ScoopVenster, ShowsTheChartAfterEveryFrame)
{
    const int code = kind_uitkomst(frames_in_kind);
    if (code == 77) GTEST_SKIP() << "no offscreen video driver";
    const char* wat[] = {"the platform did not start", "no scope window",
                         "the window's surface differs from the chart", "too few frames were drawn",
                         "the window did not grow", "the smaller window does not show the chart scaled down"};
    EXPECT_EQ(code, 0) << (code >= 10 && code <= 15 ? wat[code - 10] : "the child failed");
}

}  // namespace
