// Window backend on SDL2.  The framebuffer is shown at the 4:3 aspect of the
// monitor (640 x 350 stretched as an EGA monitor did, 640 x 480 square),
// letterboxed: first an integer nearest-neighbour upscale into a texture, then
// a smooth scale of that to the window, so pixels stay crisp at any size.
// Keys go into the type-ahead buffer: characters from text input (any
// keyboard layout), special keys as 0 and their PC scan code.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <initializer_list>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <vector>

#include "platform/backend_sdl_scope.h"
#include "platform/beeld.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/scancodes.h"
#include "platform/runtime.h"

namespace {


SDL_Window* venster = nullptr;
SDL_Renderer* tekenaar = nullptr;
SDL_Texture* bron = nullptr;     // the framebuffer in colour, 1:1
SDL_Texture* tussen = nullptr;   // integer upscale of `bron`
int tussen_b = 0, tussen_h = 0;
int scherm_b = 0, scherm_h = 0;
std::vector<uint32_t> rgb;

bool video = false;
getoond_beeld beeld;             // what the window shows

SDL_Event bewaard;               // an event that woke a wait, still to handle
bool heeft_bewaard = false;

// --- the sources' descriptors ------------------------------------------------
// SDL waits for window events only.  While the program sleeps in that wait,
// a second thread waits on the descriptors of the platform's sources and,
// when one is ready, wakes the wait with an event of its own.  The thread
// never serves a source itself: that stays with the program's thread.

struct bronwachter {
    std::thread draad;
    std::mutex slot;
    std::condition_variable wek_draad;
    pollfd fds[runtime_max_descriptors + 1];
    int n = 0;
    bool gewapend = false;  // the main thread waits and wants a wake-up
    bool stoppen = false;
    int pijp[2] = {-1, -1}; // ends a poll of the thread early
    Uint32 soort = 0;       // the SDL event type of a wake-up
} wachter;

void wachter_lus()
{
    std::unique_lock<std::mutex> l(wachter.slot);
    for (;;) {
        wachter.wek_draad.wait(l, [] { return wachter.gewapend || wachter.stoppen; });
        if (wachter.stoppen) return;
        pollfd fds[runtime_max_descriptors + 1];
        const int n = wachter.n;
        std::copy(wachter.fds, wachter.fds + n, fds);
        fds[n] = pollfd{wachter.pijp[0], POLLIN, 0};
        l.unlock();
        poll(fds, static_cast<nfds_t>(n + 1), -1);
        l.lock();
        if (fds[n].revents & POLLIN) {
            char weg[64];
            while (read(wachter.pijp[0], weg, sizeof weg) > 0) {
            }
        }
        bool klaar = false;
        for (int k = 0; k < n; k++) klaar = klaar || fds[k].revents != 0;
        if (klaar && wachter.gewapend) {
            wachter.gewapend = false;
            SDL_Event e{};
            e.type = wachter.soort;
            SDL_PushEvent(&e);
        }
    }
}

// The thread and its pipe, at the first wait with a source.
bool wachter_start()
{
    if (wachter.draad.joinable()) return true;
    if (wachter.soort == 0) wachter.soort = SDL_RegisterEvents(1);
    if (wachter.soort == static_cast<Uint32>(-1) || pipe(wachter.pijp) != 0) return false;
    for (int fd : wachter.pijp) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    wachter.stoppen = false;
    wachter.draad = std::thread(wachter_lus);
    return true;
}

void wachter_stop()
{
    if (!wachter.draad.joinable()) return;
    {
        std::lock_guard<std::mutex> l(wachter.slot);
        wachter.stoppen = true;
    }
    wachter.wek_draad.notify_all();
    if (write(wachter.pijp[1], "x", 1) < 0) {
    }
    wachter.draad.join();
    for (int& fd : wachter.pijp) {
        close(fd);
        fd = -1;
    }
}

// Arm the thread on these descriptors (before the wait) or disarm it (after).
void wachter_wapen(const pollfd* fds, int n)
{
    {
        std::lock_guard<std::mutex> l(wachter.slot);
        std::copy(fds, fds + n, wachter.fds);
        wachter.n = n;
        wachter.gewapend = true;
    }
    wachter.wek_draad.notify_all();
}

void wachter_ontwapen()
{
    std::lock_guard<std::mutex> l(wachter.slot);
    if (!wachter.gewapend) return;
    wachter.gewapend = false;
    // Out of its poll: the descriptors may close before the next wait.
    if (write(wachter.pijp[1], "x", 1) < 0) {
    }
}

// --- keys --------------------------------------------------------------------

void wissel_volledig()
{
    bool vol = (SDL_GetWindowFlags(venster) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(venster, vol ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    beeld.vuil = true;
}

// The special keys, and the same keys on the keypad with Num Lock off.
struct sdl_toets {
    SDL_Keycode sym, kp;
    speciale_toets toets;
};
const sdl_toets speciaal[] = {
    {SDLK_UP, SDLK_KP_8, toets_omhoog},       {SDLK_DOWN, SDLK_KP_2, toets_omlaag},
    {SDLK_LEFT, SDLK_KP_4, toets_links},      {SDLK_RIGHT, SDLK_KP_6, toets_rechts},
    {SDLK_HOME, SDLK_KP_7, toets_home},       {SDLK_END, SDLK_KP_1, toets_end},
    {SDLK_PAGEUP, SDLK_KP_9, toets_pgup},     {SDLK_PAGEDOWN, SDLK_KP_3, toets_pgdn},
    {SDLK_INSERT, SDLK_KP_0, toets_ins},      {SDLK_DELETE, SDLK_KP_PERIOD, toets_del},
};

void toets_neer(const SDL_KeyboardEvent& k)
{
    SDL_Keycode sym = k.keysym.sym;
    Uint16 mod = k.keysym.mod;
    bool alt = (mod & KMOD_ALT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool shift = (mod & KMOD_SHIFT) != 0;

    if (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) {
        if (!k.repeat) wissel_volledig();
        return;
    }
    switch (sym) {
    case SDLK_ESCAPE: geef_esc(); return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: geef_enter(); return;
    case SDLK_BACKSPACE: geef_bksp(); return;
    case SDLK_TAB: geef_tab(shift); return;
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        geef_functietoets(static_cast<int>(sym - SDLK_F1) + 1, alt, ctrl, shift);
        return;
    }
    bool numlock = (mod & KMOD_NUM) != 0;
    for (const sdl_toets& s : speciaal) {
        if (sym == s.sym || (!numlock && sym == s.kp)) {
            geef_speciale_toets(s.toets, alt, ctrl);
            return;
        }
    }
    // Ctrl with a letter gives its control code, as on the PC.
    if (ctrl && !alt && sym >= SDLK_a && sym <= SDLK_z) geef_ctrl_letter(static_cast<char>(sym));
}

void tekst(const SDL_TextInputEvent& t)
{
    // Alt with a key is no character on the PC; AltGr (right Alt) is.
    SDL_Keymod mod = SDL_GetModState();
    if ((mod & KMOD_LALT) || ((mod & KMOD_CTRL) && !(mod & KMOD_ALT))) return;
    for (const char* p = t.text; *p; p++) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c < 0x7F) toets_in_buffer(c, 0);
    }
}

void behandel(const SDL_Event& e)
{
    if (sdl_scoop_behandel(e)) return;
    switch (e.type) {
    case SDL_QUIT: runtime_vraag_einde(0, "window closed"); break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: runtime_vraag_einde(0, "window closed"); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases go elsewhere now: forget held modifiers (Alt+Tab).
            SDL_ResetKeyboard();
            SDL_SetModState(KMOD_NONE);
            break;
        default: beeld.vuil = true; break;  // exposed, resized, shown ...
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: beeld.vuil = true; break;
    case SDL_KEYDOWN: toets_neer(e.key); break;
    case SDL_TEXTINPUT: tekst(e.text); break;
    default: break;
    }
}

// --- drawing -----------------------------------------------------------------

void maak_tussen(int b, int h)
{
    if (tussen && tussen_b == b && tussen_h == h) return;
    if (tussen) SDL_DestroyTexture(tussen);
    tussen = SDL_CreateTexture(tekenaar, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, b, h);
    tussen_b = b;
    tussen_h = h;
    if (tussen) SDL_SetTextureScaleMode(tussen, SDL_ScaleModeLinear);
}

void teken()
{
    const graph_screen& s = graph_scherm();
    if (s.pixels && s.breedte == scherm_b && s.hoogte == scherm_h) {
        rgb.resize(size_t(scherm_b) * scherm_h);
        for (size_t i = 0; i < rgb.size(); i++) rgb[i] = 0xFF000000u | ega_palet[s.pixels[i] & 15];
        SDL_UpdateTexture(bron, nullptr, rgb.data(), scherm_b * 4);
    }

    int ob = 0, oh = 0;
    SDL_GetRendererOutputSize(tekenaar, &ob, &oh);
    // The largest 4:3 rectangle that fits, centred.
    SDL_Rect doel;
    if (int64_t(ob) * 3 > int64_t(oh) * 4) {
        doel.h = oh;
        doel.w = oh * 4 / 3;
    } else {
        doel.w = ob;
        doel.h = ob * 3 / 4;
    }
    doel.x = (ob - doel.w) / 2;
    doel.y = (oh - doel.h) / 2;

    SDL_SetRenderTarget(tekenaar, nullptr);
    SDL_SetRenderDrawColor(tekenaar, 0, 0, 0, 255);
    SDL_RenderClear(tekenaar);
    if (doel.w > 0 && doel.h > 0) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(tekenaar, &info);
        int kx = std::max(1, (doel.w + scherm_b - 1) / scherm_b);
        int ky = std::max(1, (doel.h + scherm_h - 1) / scherm_h);
        if (info.max_texture_width) kx = std::max(1, std::min(kx, info.max_texture_width / scherm_b));
        if (info.max_texture_height) ky = std::max(1, std::min(ky, info.max_texture_height / scherm_h));
        bool via_tussen = (info.flags & SDL_RENDERER_TARGETTEXTURE) && (kx > 1 || ky > 1);
        if (via_tussen) maak_tussen(scherm_b * kx, scherm_h * ky);
        if (via_tussen && tussen && SDL_SetRenderTarget(tekenaar, tussen) == 0) {
            SDL_RenderCopy(tekenaar, bron, nullptr, nullptr);
            SDL_SetRenderTarget(tekenaar, nullptr);
            SDL_RenderCopy(tekenaar, tussen, nullptr, &doel);
        } else {
            SDL_RenderCopy(tekenaar, bron, nullptr, &doel);
        }
    }
    SDL_RenderPresent(tekenaar);
    beeld_getoond(&beeld);
}

// --- the backend -------------------------------------------------------------

void sluit()
{
    sdl_scoop_sluit();
    if (tussen) SDL_DestroyTexture(tussen);
    if (bron) SDL_DestroyTexture(bron);
    if (tekenaar) SDL_DestroyRenderer(tekenaar);
    if (venster) SDL_DestroyWindow(venster);
    tussen = bron = nullptr;
    tekenaar = nullptr;
    venster = nullptr;
    tussen_b = tussen_h = 0;
    heeft_bewaard = false;
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    video = false;
}

bool mislukt(std::string& reden, const char* wat)
{
    reden = std::string(wat) + ": " + SDL_GetError();
    sluit();
    return false;
}

bool open(int breedte, int hoogte, std::string& reden)
{
    sluit();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C is ours
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reden = std::string("no display: ") + SDL_GetError();
        return false;
    }
    video = true;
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

    // The window: the largest whole multiple of 640 x 480 that leaves room
    // on the desktop.
    int b = 640, h = 480;
    SDL_Rect bureau;
    if (SDL_GetDisplayUsableBounds(0, &bureau) == 0) {
        int n = std::max(1, std::min(bureau.w * 9 / 10 / 640, bureau.h * 9 / 10 / 480));
        b *= n;
        h *= n;
    }
    venster = SDL_CreateWindow("Quintara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, b, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!venster) return mislukt(reden, "cannot open a window");
    SDL_SetWindowMinimumSize(venster, 320, 240);
    tekenaar = SDL_CreateRenderer(venster, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!tekenaar) tekenaar = SDL_CreateRenderer(venster, -1, 0);
    if (!tekenaar) return mislukt(reden, "cannot draw in the window");
    bron = SDL_CreateTexture(tekenaar, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, breedte, hoogte);
    if (!bron) return mislukt(reden, "cannot draw in the window");
    SDL_SetTextureScaleMode(bron, SDL_ScaleModeNearest);
    scherm_b = breedte;
    scherm_h = hoogte;
    SDL_StartTextInput();

    // Show the (black) window at once.
    beeld_begin(&beeld);
    sdl_scoop_open(venster);
    return true;
}

void verwerk()
{
    if (!video) return;
    if (heeft_bewaard) {
        heeft_bewaard = false;
        behandel(bewaard);
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) behandel(e);
}

int64_t volgend_beeld()
{
    if (!venster) return INT64_MAX;
    return std::min(beeld_volgend(&beeld), sdl_scoop_volgend());
}

void toon()
{
    if (venster && beeld_aan_de_beurt(&beeld, echte_klok_us())) teken();
    sdl_scoop_toon(echte_klok_us());
}

void wacht(int64_t tot_us)
{
    int64_t nu = echte_klok_us();
    if (tot_us <= nu) return;
    pollfd fds[runtime_max_descriptors];
    const int n = runtime_bron_descriptors(fds, runtime_max_descriptors);
    if (n < 0) return;  // a source has work ready
    // The coarse part waiting for events; the last stretch slept precisely.
    int64_t grof_ms = (tot_us - nu - 1500) / 1000;
    if (video && !heeft_bewaard && grof_ms >= 1) {
        const bool met_bronnen = n > 0 && wachter_start();
        if (met_bronnen) wachter_wapen(fds, n);
        const bool gewekt = SDL_WaitEventTimeout(&bewaard, static_cast<int>(grof_ms)) != 0;
        if (met_bronnen) wachter_ontwapen();
        if (gewekt) {
            heeft_bewaard = bewaard.type != wachter.soort;
            return;
        }
    }
    if (heeft_bewaard) return;
    if (echte_klok_us() < tot_us) runtime_slaap_met_bronnen(tot_us);
}

}  // namespace

void sdl_stop()
{
    wachter_stop();
    sluit();
    if (SDL_WasInit(0)) SDL_Quit();
}

const backend backend_sdl = {"sdl", open, sluit, verwerk, toon, wacht, echte_klok_us, volgend_beeld};
