// SPDX-License-Identifier: GPL-2.0-or-later
// Window host on SDL2.  The window shows the framebuffer through the
// present chain of host/sdl/sdl_beeld.h (at 4:3, whole-factor upscale then
// one linear step, only the changed rectangles converted and uploaded), in
// a window as large as the desktop allows; F11 or Alt+Enter (or
// --fullscreen) toggles full screen, with or without a window manager.
// Keys go into the type-ahead buffer (host/sdl/toetsen.h).
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <initializer_list>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <vector>

#include "host/sdl/sdl.h"
#include "host/sdl/gpuproef.h"
#include "host/sdl/pictogram.h"
#include "host/sdl/scoopvenster.h"
#include "host/sdl/sdl_beeld.h"
#include "host/sdl/tekenaar.h"
#include "host/sdl/toetsen.h"
#include "host/sdl/venstermaat.h"
#include "host/sdl/wachter.h"
#include "host/sdl/xverbinding.h"

namespace {

// The SDL host's state, one record for the run.
struct sdl_host {
    const host_diensten* d = nullptr;  // the runtime's services (start to stop)

    SDL_Window* venster = nullptr;
    sdl_beeld beeld;            // what the window shows, and how
    bool eerste_beeld = false;  // the first frame has been presented

    bool video = false;

    // Full screen by hand, without a window manager: where the window was.
    bool hand_volledig = false;
    SDL_Rect hand_terug{};

    SDL_Event bewaard{};  // an event that woke a wait, still to handle
    bool heeft_bewaard = false;
    int64_t gepompt_us = INT64_MIN / 2;  // SDL's pump last ran

    // What OpenGL runs on, asked of a helper once the first frame is shown
    // (host/sdl/gpuproef.h), when no renderer was chosen; none is started when
    // the host was given no helper (linked in, as in its tests).
    const char* proef_pad = nullptr;
    const char* const* proef_argv = nullptr;
    tekenaar_soort gevraagd = tekenaar_vanzelf;  // QUINTARA_RENDERER
    gpu_proef proef;
    bool proef_loopt = false;
    bool naar_gpu = false;  // a graphics card: switch when no loop runs
    std::string gl_naam;    // what the helper answered
};
sdl_host h;

constexpr int64_t proef_termijn_us = 5000000;
constexpr int64_t proef_stap_us = 20000;  // how often a wait looks at its answer

// --- full screen -------------------------------------------------------------

bool volledig()
{
    return h.hand_volledig || (SDL_GetWindowFlags(h.venster) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// Full screen on or off.  A window manager does it when asked; without one
// the window itself goes borderless over the whole display and back.
void zet_volledig(bool aan)
{
    if (aan == volledig()) return;
    if (h.hand_volledig || (aan && !x_window_manager(h.venster))) {
        if (aan) {
            SDL_GetWindowPosition(h.venster, &h.hand_terug.x, &h.hand_terug.y);
            SDL_GetWindowSize(h.venster, &h.hand_terug.w, &h.hand_terug.h);
            SDL_Rect scherm;
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(h.venster)), &scherm) != 0) return;
            SDL_SetWindowBordered(h.venster, SDL_FALSE);
            SDL_SetWindowPosition(h.venster, scherm.x, scherm.y);
            SDL_SetWindowSize(h.venster, scherm.w, scherm.h);
            SDL_RaiseWindow(h.venster);
        } else {
            SDL_SetWindowSize(h.venster, h.hand_terug.w, h.hand_terug.h);
            SDL_SetWindowPosition(h.venster, h.hand_terug.x, h.hand_terug.y);
            SDL_SetWindowBordered(h.venster, SDL_TRUE);
        }
        h.hand_volledig = aan;
    } else {
        SDL_SetWindowFullscreen(h.venster, aan ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    sdl_beeld_heel(&h.beeld);
}

void wissel_volledig() { zet_volledig(!volledig()); }

void behandel(const SDL_Event& e)
{
    if (sdl_scoop_behandel(e)) return;
    switch (e.type) {
    case SDL_QUIT: h.d->vraag_einde(0, "window closed"); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) h.d->vraag_einde(0, "window closed");
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Key releases go elsewhere now: forget held modifiers (Alt+Tab).
            SDL_ResetKeyboard();
            SDL_SetModState(KMOD_NONE);
        }
        break;
    case SDL_KEYDOWN:
        if (sdl_toets_neer(*h.d, e.key)) wissel_volledig();
        break;
    case SDL_TEXTINPUT: sdl_tekst(*h.d, e.text); break;
    default: break;
    }
    sdl_beeld_gebeurtenis(&h.beeld, e);  // exposed, resized, textures lost
}

// --- the host ----------------------------------------------------------------

void sluit()
{
    gpu_proef_stop(&h.proef);
    h.proef_loopt = false;
    h.naar_gpu = false;
    x_verbinding_sluit();
    sdl_scoop_sluit();
    sdl_beeld_sluit(&h.beeld);
    if (h.venster) SDL_DestroyWindow(h.venster);
    h.venster = nullptr;
    h.hand_volledig = false;
    h.heeft_bewaard = false;
    if (h.video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    h.video = false;
}

bool mislukt(std::string& reden, const char* wat)
{
    reden = std::string(wat) + ": " + SDL_GetError();
    sluit();
    return false;
}

// SDL tries one video driver after the other, and the libraries under them
// print to standard error as they fail (Wayland's "XDG_RUNTIME_DIR is
// invalid").  The reason that counts is SDL's error, which the caller
// reports: the tries are made with standard error on /dev/null.
bool video_stil_starten()
{
    std::fflush(stderr);
    const int bewaard_fd = dup(STDERR_FILENO);
    const int leeg = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (bewaard_fd >= 0 && leeg >= 0) dup2(leeg, STDERR_FILENO);
    if (leeg >= 0) close(leeg);
    const bool gelukt = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (bewaard_fd >= 0) {
        dup2(bewaard_fd, STDERR_FILENO);
        close(bewaard_fd);
    }
    return gelukt;
}

// The framebuffer's size needs no telling: the picture takes it from the
// framebuffer at every frame.
bool open(int, int, std::string& reden)
{
    sluit();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C is ours
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window's own surface goes straight to the display (shared memory
    // on X11), not through an OpenGL texture of the whole window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!video_stil_starten()) {
        reden = std::string("no display: ") + SDL_GetError();
        return false;
    }
    h.video = true;
    // SDL falls back on drivers that show nothing; unless asked for by name
    // (SDL_VIDEODRIVER) that is no display at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!std::getenv("SDL_VIDEODRIVER") && driver &&
        (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy") || !std::strcmp(driver, "evdev"))) {
        sluit();
        reden = "no display: DISPLAY and WAYLAND_DISPLAY are not set or cannot be reached";
        return false;
    }

    // The mouse plays no part: its events would only wake the waits.
    for (Uint32 t : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL, SDL_FINGERDOWN,
                     SDL_FINGERUP, SDL_FINGERMOTION, SDL_TEXTEDITING})
        SDL_EventState(t, SDL_IGNORE);

    // The window: the largest 4:3 size that fits the usable desktop, room
    // left for a window manager's frame when there is one, and for the
    // scope's window at its chart's own size beside it when the scope is on.
    venstermaat maat{640, 480};
    SDL_Rect bureau{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &bureau) == 0) {
        const bool wm = x_window_manager(h.venster);
        maat = venster_maat(bureau.w - sdl_scoop_ruimte(*h.d), bureau.h, wm ? venster_rand_b : 0, wm ? venster_rand_h : 0);
    }
    int x = bureau.w > 0 ? bureau.x + std::max(0, (bureau.w - maat.b) / 2) : SDL_WINDOWPOS_CENTERED;
    if (bureau.w > 0) x = sdl_scoop_hoofd_x(*h.d, x, maat.b);
    const int y = bureau.h > 0 ? bureau.y + std::max(0, (bureau.h - maat.h) / 2) : SDL_WINDOWPOS_CENTERED;

    // The window's own surface shows the first frame, unless a graphics
    // card was asked for: OpenGL and its libraries cost more than all the
    // rest of the start, and the helper asks what OpenGL runs on later.
    h.gevraagd = tekenaar_vanzelf;
    tekenaar_lees(std::getenv("QUINTARA_RENDERER"), &h.gevraagd);  // checked at the start
    const Uint32 vlaggen = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (h.gevraagd == tekenaar_gpu)
        h.venster = SDL_CreateWindow("Quintara", x, y, maat.b, maat.h, vlaggen | SDL_WINDOW_OPENGL);
    if (!h.venster) h.venster = SDL_CreateWindow("Quintara", x, y, maat.b, maat.h, vlaggen);
    if (!h.venster) return mislukt(reden, "cannot open a window");
    SDL_SetWindowMinimumSize(h.venster, venster_min_b, venster_min_h);
    pictogram_zet(h.venster);
    h.gl_naam.clear();
    if (!sdl_beeld_open(&h.beeld, h.venster, h.gevraagd, h.gl_naam, h.d->scherm(), reden)) {
        sluit();
        return false;
    }
    h.d->statistiek_tekenaar(h.beeld.naam.c_str());
    h.eerste_beeld = false;
    SDL_ShowWindow(h.venster);
    x_verbinding_open(h.venster);
    if (h.d->volledig) zet_volledig(true);
    SDL_StartTextInput();
    return true;
}

// After the first frame: ask what OpenGL runs on, when that decides.
void proef_begin()
{
    if (h.gevraagd != tekenaar_vanzelf || !h.proef_pad) return;
    std::string reden;
    h.proef_loopt = gpu_proef_start(&h.proef, h.proef_pad, h.proef_argv, h.d->klok_us(), proef_termijn_us, reden);
}

// The same window, drawn by SDL's renderer from now on.  SDL makes the
// window one that OpenGL can draw in (a new window of the display, at the
// same place and size); the whole frame is drawn again at the next present.
void wissel_naar_gpu()
{
    h.naar_gpu = false;
    std::string reden;
    if (!sdl_beeld_open(&h.beeld, h.venster, tekenaar_gpu, h.gl_naam, h.d->scherm(), reden) &&
        !sdl_beeld_open(&h.beeld, h.venster, tekenaar_software, h.gl_naam, h.d->scherm(), reden)) {
        h.d->vraag_einde(1, "the window cannot be drawn in after its renderer changed");
        return;
    }
    SDL_SetWindowMinimumSize(h.venster, venster_min_b, venster_min_h);
    if (SDL_GetWindowFlags(h.venster) & SDL_WINDOW_SHOWN) SDL_RaiseWindow(h.venster);  // the keys stay here
    x_verbinding_open(h.venster);
    h.d->statistiek_tekenaar(h.beeld.naam.c_str());
}

// The helper's answer, when it came; the switch, when one is due and no
// control loop runs (loading OpenGL takes longer than a sample).
void proef_bij()
{
    if (h.proef_loopt && gpu_proef_klaar(&h.proef, h.d->klok_us(), &h.gl_naam)) {
        h.proef_loopt = false;
        if (tekenaar_kies(tekenaar_vanzelf, h.gl_naam.empty() ? nullptr : h.gl_naam.c_str()) == tekenaar_gpu) {
            h.naar_gpu = true;
        } else if (!h.gl_naam.empty()) {
            h.beeld.naam = sdl_beeld_software_naam(h.gl_naam);
            h.d->statistiek_tekenaar(h.beeld.naam.c_str());
        }
    }
    if (h.naar_gpu && h.d->tekenaar_wissel_mag()) wissel_naar_gpu();
}

void verwerk()
{
    if (!h.video) return;
    proef_bij();
    if (h.heeft_bewaard) {
        h.heeft_bewaard = false;
        behandel(h.bewaard);
    }
    SDL_Event e;
    // Nothing on the X connection: what SDL queued is all there is (SDL's
    // pump still runs four times a second for what it times itself).
    const int64_t nu = h.d->klok_us();
    if (x_verbinding_open() && nu - h.gepompt_us < 250000 && x_stil()) {
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) behandel(e);
        return;
    }
    h.gepompt_us = nu;
    while (SDL_PollEvent(&e)) behandel(e);
}

int64_t volgend_beeld() { return std::min(sdl_beeld_volgend(&h.beeld), sdl_scoop_volgend()); }

void toon()
{
    const int64_t nu = h.d->klok_us();
    if (sdl_beeld_toon(&h.beeld, nu) && !h.eerste_beeld) {
        h.eerste_beeld = true;
        h.d->statistiek_eerste_beeld();
        sdl_scoop_open(*h.d, h.venster);
        proef_begin();
    }
    sdl_scoop_toon(nu);
}

void wacht(int64_t tot_us)
{
    int64_t nu = h.d->klok_us();
    if (h.proef_loopt) tot_us = std::min(tot_us, nu + proef_stap_us);
    if (tot_us <= nu) return;
    pollfd fds[host_max_descriptors + 1];
    const int n = h.d->bron_descriptors(fds, host_max_descriptors);
    if (n < 0) return;  // a source has work ready
    if (h.video && !h.heeft_bewaard && x_verbinding_open()) {
        x_slaap(*h.d, fds, n, tot_us);
        return;
    }
    // The coarse part waiting for events; the last stretch slept precisely.
    int64_t grof_ms = (tot_us - nu - 1500) / 1000;
    if (h.video && !h.heeft_bewaard && grof_ms >= 1) {
        const bool met_bronnen = n > 0 && wachter_start(*h.d);
        if (met_bronnen) wachter_wapen(fds, n);
        const bool gewekt = SDL_WaitEventTimeout(&h.bewaard, static_cast<int>(grof_ms)) != 0;
        if (met_bronnen) wachter_ontwapen();
        if (gewekt) {
            h.heeft_bewaard = h.bewaard.type != wachter_soort();
            return;
        }
    }
    if (h.heeft_bewaard) return;
    if (h.d->klok_us() < tot_us) h.d->slaap_met_bronnen(tot_us);
}

// The renderer asked for is checked before the run starts.
bool start(const host_diensten& diensten, std::string& reden)
{
    h.d = &diensten;
    tekenaar_soort soort;
    const char* tekenaar = std::getenv("QUINTARA_RENDERER");
    if (tekenaar_lees(tekenaar, &soort)) return true;
    reden = std::string("QUINTARA_RENDERER must be software or gpu, not \"") + tekenaar + "\"";
    return false;
}

int64_t klok() { return h.d ? h.d->klok_us() : 0; }

// SDL as a whole ends (open started it).
void stop()
{
    wachter_stop();
    sluit();
    if (SDL_WasInit(0)) SDL_Quit();
}

}  // namespace

void sdl_proef_programma(const char* pad, const char* const argv[])
{
    h.proef_pad = pad;
    h.proef_argv = argv;
}

extern const host host_sdl;
const host host_sdl = {"sdl", start, stop, open, sluit, verwerk, toon, wacht, klok, volgend_beeld};
